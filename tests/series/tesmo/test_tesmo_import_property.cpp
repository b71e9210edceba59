// What an import takes, Send All sends, per Tesmo model: every key the limits name, drawn
// across its word with both ends of its range and just outside them, into one window of the
// model. Its own binary: thousands of imports take longer than the other file checks together.
#include "TesmoFileTestSupport.h"
#include "TesmoTestSupport.h"

#include "SettingsFileCases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TesmoTest;

// A digital output's alarm set-point converts by the item it watches.
const TDependentKey TesmoDependentKeys[] = {{"^DO([12])AlarmSetpoint$", "DO\\1AlarmItems"}};

// Each model's run in 2 parts, each part a test of its own.
const int TesmoPropertyParts = 2;

// A model and which part of its run.
class TesmoImportProperty : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(TesmoImportProperty, WhatAnImportTakesSendAllSends)
{
    QTemporaryDir Dir;
    Link Serial{false, false};
    const QString Good = Dir.filePath(QStringLiteral("good.pmt"));
    const int Model = GetParam().first;
    const int Part = GetParam().second;
    const auto Form = [&] {
        auto F = NewForm(Model, &Serial);
        F->FirmwareText = QStringLiteral("3.01");
        FillValidImage(F->Settings);
        return F;
    };
    {
        auto Source = Form();
        Source->Settings.SetBool(u"MNet_AutoIP", false);
        Source->ExportSettings(Good, false);
    }
    auto Target = Form();
    Target->RatiosRead = true;   // a window that read its meter, as Import and Update finds it
    ExpectImportTakesWhatSendAllSends(Good, Dir.filePath(QStringLiteral("bad.pmt")),
                                      TTesmoSettingsFile::TesmoFileLimits(), ImportPropertyOf(*Target),
                                      20261218u + unsigned(Model), 1, TesmoDependentKeys, QString(),
                                      {Part, TesmoPropertyParts});
}

INSTANTIATE_TEST_SUITE_P(Models, TesmoImportProperty,
                         ::testing::ValuesIn(PropertyParts({int(lmA), int(lmB), int(lmC), int(lmD)}, TesmoPropertyParts)),
                         [](const auto &Info) { return PropertyPartName(Info.param, TesmoPropertyParts); });
