#pragma once

#include <QProxyStyle>

// The platform's style, but a password edit shows what is typed as "*" characters. Set on an
// edit as its own style, it leaves the edit to take its page's font (a style sheet would not).
class TStarPasswordStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TStarPasswordStyle(QObject *Owner);

    int styleHint(StyleHint Hint, const QStyleOption *Option = nullptr, const QWidget *Widget = nullptr,
                  QStyleHintReturn *ReturnData = nullptr) const override;
};
