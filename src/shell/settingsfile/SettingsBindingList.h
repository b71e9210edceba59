#pragma once

#include "shell/settingsfile/SettingsBindings.h"

#include <QByteArray>

#include <deque>
#include <span>
#include <vector>

// A binding table made at run time, for pages whose controls come in numbered runs (a row per
// rule, a set of modules): it keeps the names its rows point to.
class TFieldBindingList
{
public:
    TFieldBindingList() = default;
    TFieldBindingList(const TFieldBindingList &) = delete;
    TFieldBindingList &operator=(const TFieldBindingList &) = delete;

    void Add(const QString &Control, const QString &Field, TFieldHold Hold);
    std::span<const TFieldBinding> Rows() const { return FRows; }

private:
    const char *Keep(const QString &Name);

    std::deque<QByteArray> FNames;   // a deque never moves what it holds
    std::vector<TFieldBinding> FRows;
};
