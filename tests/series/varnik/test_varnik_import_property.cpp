// What an import takes, Send All sends, per Varnik model: every key the limits name, drawn
// across its word with both ends of its range and just outside them, into one window of the
// model. Its own binary: thousands of imports take longer than the other file checks together.
#include "VarnikWriterTestSupport.h"

#include "SettingsFileCases.h"
#include "series/varnik/VarnikSettingsFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VarnikTest;

// A set-point converts by its rule's alarm item, an output's input point by the quantity its
// output follows and its output point by the module's output type.
const TDependentKey VarnikDependentKeys[] = {
    {"^AlarmRule(\\d+)TargetValue$", "AlarmRule\\1Items"},
    {"^M2([12])_AO([12])InputPoint\\d$", "M2\\1_AO\\2Object"},
    {"^M2([12])_AO([12])OutputPoint\\d$", "M2\\1_AOType"},
};

// Each model's run in 4 parts, each part a test of its own.
const int VarnikPropertyParts = 4;

// A model and which part of its run.
class VarnikImportProperty : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(VarnikImportProperty, WhatAnImportTakesSendAllSends)
{
    QTemporaryDir Dir;
    Link Serial{false, true};
    const QString Good = Dir.filePath(QStringLiteral("good.pmt"));
    const int Model = GetParam().first;
    const int Part = GetParam().second;
    {
        auto Source = NewForm(Model, QStringLiteral("3.01"), &Serial);
        FillValidImage(Source->Settings);
        PutInPageRanges(Source->Settings);
        Source->Settings.SetStr(u"PT1", QStringLiteral("400"));
        Source->ExportSettings(Good, false);
    }
    auto Target = NewForm(Model, QStringLiteral("3.01"), &Serial);
    Target->RatiosRead = true;   // a window that read its meter, as Import and Update finds it
    FillValidImage(Target->Settings);
    PutInPageRanges(Target->Settings);
    const TImportProperty Window =
        ImportPropertyOf(*Target, [&] { Target->LoadDataLogRegisterLists(); });
    ExpectImportTakesWhatSendAllSends(Good, Dir.filePath(QStringLiteral("bad.pmt")),
                                      TVarnikSettingsFile::VarnikFileLimits(), Window,
                                      20261218u + unsigned(Model), 1, VarnikDependentKeys, QString(),
                                      {Part, VarnikPropertyParts});
}

INSTANTIATE_TEST_SUITE_P(Models, VarnikImportProperty,
                         ::testing::ValuesIn(PropertyParts({int(imBase), int(imA), int(imB), int(imC)}, VarnikPropertyParts)),
                         [](const auto &Info) { return PropertyPartName(Info.param, VarnikPropertyParts); });
