#pragma once

#include "shell/settingsfile/SettingsBindings.h"

class TSettingsImage;

// A series' settings image as its pages see it (shell/settingsfile/SettingsBindings.h): texts are its String
// fields, item indexes its Integer fields, flags its Boolean fields, times its Time fields. A key
// of another type is the image's program error.
class TSettingsImageFields : public TSettingsFields
{
public:
    explicit TSettingsImageFields(TSettingsImage &Image) : FImage(Image) {}

    QString Text(const QString &Key) const override;
    int Index(const QString &Key) const override;
    bool Flag(const QString &Key) const override;
    TDateTime Time(const QString &Key) const override;
    void SetText(const QString &Key, const QString &Value) override;
    void SetIndex(const QString &Key, int Value) override;
    void SetFlag(const QString &Key, bool Value) override;
    void SetTime(const QString &Key, TDateTime Value) override;

private:
    TSettingsImage &FImage;
};
