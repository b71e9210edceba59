// The save rule of the list and table exports: which file and format a chosen name and file type
// give, and the question before an appended extension replaces an existing file.
#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "TestSeries.h"

#include "shell/device/SaveRule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SaveRule, TheExtensionDecidesElseTheFileTypeAppendsOne)
{
    struct Case
    {
        const char *Name;
        // The file types count from 1: text, CSV, Excel. 0 and 4 lie outside, so a name with no
        // extension then gives no file.
        int FilterIndex;
        const char *File;   // nullptr: nothing to write
        TExportFormat Format;
        bool Appended;
    };
    const Case Cases[] = {
        {"x.CSV", 1, "x.CSV", TExportFormat::Csv, false},
        {"x.csv", 3, "x.csv", TExportFormat::Csv, false},
        {"x.Txt", 3, "x.Txt", TExportFormat::Text, false},
        {"x.xLs", 2, "x.xLs", TExportFormat::Excel, false},
        {"x.dat", 1, "x.dat.txt", TExportFormat::Text, true},
        {"x.dat", 2, "x.dat.csv", TExportFormat::Csv, true},
        {"x", 3, "x.xls", TExportFormat::Excel, true},
        {"x.xlsx", 3, "x.xlsx.xls", TExportFormat::Excel, true},
        {"x.", 1, "x..txt", TExportFormat::Text, true},
        {"x", 0, nullptr, TExportFormat::Text, false},
        {"x", 4, nullptr, TExportFormat::Text, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Name) + " filter " + std::to_string(C.FilterIndex));
        const std::optional<TExportFile> File = ExportFileOf(QLatin1String(C.Name), C.FilterIndex);
        // The assertion leaves the test on a mismatch, so past the next check both the result and
        // C.File are present.
        ASSERT_EQ(File.has_value(), C.File != nullptr);
        if (!File)
            continue;
        EXPECT_EQ(File->FileName, QLatin1String(C.File));
        EXPECT_EQ(File->Format, C.Format);
        EXPECT_EQ(File->ExtensionAppended, C.Appended);
    }
}

// Runs the save itself against a temporary directory, with a list of one row as the data and
// scripted answers in place of the dialogs. Device is declared last and so is destroyed first,
// while the list, the directory and the clock still exist.
class SaveRuleFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        Device.reset(TTestDevice::New());
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // directory.
        ASSERT_TRUE(Dir.isValid());
        List.setColumnCount(2);
        List.setHeaderLabels({QStringLiteral("No."), QStringLiteral("Value")});
        // The tree owns the item and deletes it.
        new QTreeWidgetItem(&List, {QStringLiteral("1"), QStringLiteral("230.5 V")});
    }
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    QByteArray Read(const char *Name) const
    {
        QFile File(Path(Name));
        // The marker tells a file that cannot be opened from an empty one.
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }
    void Write(const char *Name, const QByteArray &Bytes) const
    {
        QFile File(Path(Name));
        // WriteOnly truncates, so the bytes given become the whole content.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }

    FakeClock Clock;
    QTemporaryDir Dir;
    QTreeWidget List;
    std::unique_ptr<TTestDevice> Device;
};

// The dialog only checked the name typed; the appended extension can name another file.
TEST_F(SaveRuleFiles, AnAppendedExtensionAsksBeforeReplacingAFile)
{
    const QByteArray Old("kept as it was\n");
    const QByteArray Saved("No.\tValue\r\n1\t230.5 V\r\n");
    for (const int Answer : {PromptNo, PromptYes}) {
        SCOPED_TRACE(Answer == PromptYes ? "Yes" : "No");
        // Put back for each answer: No must leave these bytes and Yes must replace them.
        Write("x.dat.txt", Old);
        ScriptedPrompt Prompts;
        Prompts.replyFile(Path("x.dat"), 1).reply(Answer);
        SaveListViewByDialog(Device.get(), &List);
        // Asserted because the entries at 0 and 1 are read below.
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(0).kind, PromptRequest::Kind::SaveFile);
        EXPECT_EQ(Prompts.asked().at(0).filter,
                  "Text file (*.txt)|*.txt|CSV file (*.csv)|*.csv|Excel file (*.xls)|*.xls");
        const PromptRequest &Question = Prompts.asked().at(1);
        EXPECT_EQ(Question.caption, "Confirm");
        EXPECT_TRUE(Question.text.contains("x.dat.txt")) << Question.text.toStdString();
        EXPECT_EQ(Question.buttons, PromptYes | PromptNo);
        EXPECT_EQ(Read("x.dat.txt"), Answer == PromptYes ? Saved : Old);
        EXPECT_EQ(Read("x.dat"), QByteArray("<missing>"));
    }
}

TEST_F(SaveRuleFiles, NothingIsAskedWithoutSuchAFileOrForATypedExtension)
{
    struct Case
    {
        const char *Typed;
        int FilterIndex;
        const char *Written;
    };
    const Case Cases[] = {
        {"y.dat", 2, "y.dat.csv"},   // nothing there yet
        {"z.CSV", 1, "z.CSV"},       // exists: the dialog has asked already
    };
    Write("z.CSV", "old");
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Typed);
        ScriptedPrompt Prompts;
        Prompts.replyFile(Path(C.Typed), C.FilterIndex);
        SaveListViewByDialog(Device.get(), &List);
        // The one request is the file dialog itself.
        EXPECT_EQ(Prompts.asked().size(), 1);
        // Both rows give commas: z.CSV is CSV by its extension although type 1 is text, and its
        // old content is gone.
        EXPECT_EQ(Read(C.Written), QByteArray("No.,Value\r\n1,230.5 V\r\n"));
    }
}

TEST_F(SaveRuleFiles, ACancelledDialogWritesNothing)
{
    ScriptedPrompt Prompts;
    Prompts.reply(PromptCancel);
    SaveListViewByDialog(Device.get(), &List);
    EXPECT_EQ(Prompts.asked().size(), 1);
    // Each test has its own fixture and so a new directory; an empty listing shows that the cancel
    // left no file under any name.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
