#pragma once

// A Pyrel window with the program's view whose settings image holds what the writer tests' meter
// answers (PyrelWriterSupport.h), for the settings pages: show a page, press its buttons with
// scripted answers, and compare what it queued with the golden requests.
#include "PyrelGoldenRequests.h"
#include "PyrelViewFixture.h"
#include "ScriptedPrompt.h"

#include "series/pyrel/PyrelSettingsCapture.h"
#include "shell/device/SettingsPage.h"

#include <QPushButton>

class PyrelSettingsPageTest : public PyrelViewTest
{
protected:
    // The window of Model at address 5, its image read from the meter, on a link that polls.
    void OpenFilled(int Model, bool Tcp = false)
    {
        Open(Model, Tcp, true);
        const WriterTest::RegisterImage Meter = PyrelTest::SettingsMeter();
        TPyrelSettingsCapture::TakeRatios(Meter.Block(0x1000, 19), 5.0, *Form);
        TPyrelSettingsCapture Capture(Form->Settings, *Form, Tcp);
        for (const auto &[Start, Count] : PyrelTest::SettingsBlocks)
            Capture.Capture(quint16(Start), Meter.Block(Start, Count));
        Form->DevicePassword = QStringLiteral("1234");
    }

    // Shows the page with the image loaded and the queues empty.
    bool ShowSettings(int PageIndex)
    {
        const bool Shown = Show(PageIndex);
        Form->CommandQueue.clear();
        Form->PriorityQueue.clear();
        return Shown && Settings() != nullptr;
    }

    TSettingsPage *Settings() const { return TSettingsPage::Of(Page()); }

    // Clicks the button with the replies given (the password on a network link first), every
    // other box answered OK; the texts of the boxes raised.
    QStringList Click(const char *Button, std::initializer_list<int> Replies, const QString &Typed = {})
    {
        ScriptedPrompt Prompts;
        if (!Typed.isEmpty())
            Prompts.reply(PromptOK, Typed);
        for (int Reply : Replies)
            Prompts.reply(Reply);
        Prompts.setDefault(PromptOK);
        auto *Target = Control<QPushButton>(Button);
        EXPECT_NE(Target, nullptr) << Button;
        if (Target)
            Target->click();
        return Prompts.texts();
    }
};
