#pragma once

#include "shell/SettingsBindings.h"

class TVarnikSettings;

// The Varnik settings image as its pages see it (shell/SettingsBindings.h): texts are its String
// fields, item indexes its Integer fields, flags its Boolean fields.
class TVarnikPageFields : public TSettingsFields
{
public:
    explicit TVarnikPageFields(TVarnikSettings &Image) : FImage(Image) {}

    QString Text(const QString &Key) const override;
    int Index(const QString &Key) const override;
    bool Flag(const QString &Key) const override;
    void SetText(const QString &Key, const QString &Value) override;
    void SetIndex(const QString &Key, int Value) override;
    void SetFlag(const QString &Key, bool Value) override;

private:
    TVarnikSettings &FImage;
};
