/*
 * Runs TMemIniFile against real files in a temporary folder and compares the bytes it leaves. A
 * typical test writes raw bytes, has the constructor load them, reads and sets keys in memory,
 * then calls UpdateFile, the step that brings the changes to disk. Two rules run through the
 * tests: lines nobody changed go back byte for byte, and a file that could not be loaded is not
 * overwritten. Modification times set into the past tell a skipped write from one that wrote the
 * same bytes again.
 */
#include "platform/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees files of another;
// QTemporaryDir removes the folder when the fixture is destroyed.
class MemIniTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("Zorletta.ini")) const
    {
        return m_dir.filePath(name);
    }
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("Zorletta.ini"))
    {
        // WriteOnly empties a file that is already there, so a test may put new content under the
        // same name. A failed ASSERT leaves just this helper, not the calling test.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const QString &name = QStringLiteral("Zorletta.ini")) const
    {
        QFile f(path(name));
        // A file that cannot be opened gives a marker instead of an empty array, so a missing file
        // is not mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Moves the file's modification time into the past so a rewrite shows.
    void age(const QString &name = QStringLiteral("Zorletta.ini"))
    {
        QFile f(path(name));
        // ReadWrite keeps the content; WriteOnly alone would empty the file. setFileTime needs the
        // file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(m_old, QFileDevice::FileModificationTime));
    }
    QDateTime mtime(const QString &name = QStringLiteral("Zorletta.ini")) const
    {
        // A new QFileInfo for each call, as one kept from earlier could answer from its cache.
        return QFileInfo(path(name)).fileTime(QFileDevice::FileModificationTime);
    }

    QTemporaryDir m_dir;
    // Whole seconds, so the stamp compares equal even after a file system that keeps no fractions.
    const QDateTime m_old = QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6));
};

// A file as people and other programs leave it: text before the first section, comments,
// odd spacing, a foreign section, blank lines in odd places, CR LF line ends.
const QByteArray kForeign =
    "; written by hand\r\n"
    "stray=before any section\r\n"
    "\r\n"
    "[Comm]\r\n"
    "ComCount = 2\r\n"
    "  OnlyIdlePort=1   \r\n"
    "; a note on the next key\r\n"
    "PasswordAlways\t=\t0\r\n"
    "\r\n"
    "\r\n"
    "  [ Other.Program ]  \r\n"
    "Path=C:\\Tools\\x.exe\r\n"
    "Quoted=\"  kept  \"\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[Port_0]\r\n"
    "Name=COM-Line\r\n"
    "Baudrate=19200";

}  // namespace

TEST_F(MemIniTest, ForeignFileComesBackByteIdenticalAroundAChange)
{
    put(kForeign);
    TMemIniFile ini(path());
    ASSERT_FALSE(ini.LoadFailed());
    QStringList lines;
    ini.GetStrings(lines);
    // The last line of kForeign has no line end and join adds none, so even the end of the file
    // must match.
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")).toUtf8(), kForeign);

    ini.WriteInteger(QStringLiteral("Comm"), QStringLiteral("ComCount"), 3);
    // The key already has this value, so its line must stay as it is.
    ini.WriteString(QStringLiteral("Port_0"), QStringLiteral("Name"), QStringLiteral("COM-Line"));
    ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorString().toStdString();
    QByteArray expected = kForeign;
    // A changed line is written anew as key=value, so the blanks around its equals sign go; all
    // other lines keep their spacing.
    expected.replace("ComCount = 2\r\n", "ComCount=3\r\n");
    EXPECT_EQ(get(), expected);
}

TEST_F(MemIniTest, ReadsWithTheClassicRules)
{
    put(kForeign);
    const TMemIniFile ini(path());
    const QString none = QStringLiteral("<none>");
    struct Case { const char *section, *key, *value; };
    const Case cases[] = {
        {"Comm", "ComCount", "2"},
        {"comm", "ONLYIDLEPORT", "1"},
        {"COMM", "passwordalways", "0"},
        {"other.program", "path", "C:\\Tools\\x.exe"},
        {"Other.Program", "Quoted", "\"  kept  \""},
        {"Other.Program", "no equals sign here", "<none>"},
        {"", "stray", "<none>"},
        {"Comm", "; a note on the next key", "<none>"},
        {"Port_0", "Baudrate", "19200"},
        {"Port_1", "Name", "<none>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), none),
                  QString::fromLatin1(c.value));
    }
    QStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, QStringList({"Comm", "Other.Program", "Port_0"}));
    // The list is replaced, not added to, and shows the keys as the file spells them, whatever
    // case the caller used.
    ini.ReadSection(QStringLiteral("COMM"), names);
    EXPECT_EQ(names, QStringList({"ComCount", "OnlyIdlePort", "PasswordAlways"}));
    ini.ReadSectionValues(QStringLiteral("Port_0"), names);
    EXPECT_EQ(names, QStringList({"Name=COM-Line", "Baudrate=19200"}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("port_0")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Port_1")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("PORT_0"), QStringLiteral("name")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Port_0"), QStringLiteral("Host")));
}

TEST_F(MemIniTest, SplitsAtTheFirstEqualsAndFirstDuplicateWins)
{
    put("[A]\nk = a=b = c \nK=second\nempty=\n[a]\nk=other section\nonly=here\n");
    const TMemIniFile ini(path());
    // The line is cut at its first equals sign, so the value keeps the later ones and loses just
    // its outer blanks. K=second is the same key again and is not reached.
    EXPECT_EQ(ini.ReadString("A", "k", "-"), QStringLiteral("a=b = c"));
    EXPECT_EQ(ini.ReadString("A", "empty", "-"), QString());
    // [a] counts as the same name as [A] and the first section wins, so a key that stands only in
    // the second one is not found.
    EXPECT_EQ(ini.ReadString("A", "only", "-"), QStringLiteral("-"));
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList({"A"}));
}

TEST_F(MemIniTest, MalformedValuesReadAsDefaults)
{
    put("[V]\n"
        "dec=42\nneg=-7\nhex=0x1A\ndollar=$ff\nspaced=  12  \nfrac=1.5\nword=abc\n"
        "empty=\nhuge=99999999999\ntrail=12abc\nbool2=2\nbool0=0\nboolx=yes\n"
        "f1=2.5\nf2=1e3\nf3=2,5\nf4=1,000\nf5=nan\n");
    const TMemIniFile ini(path());
    struct IntCase { const char *key; int def; int expected; };
    // 0x1A reads as 26 and $ff as 255. The whole text must be an integer that fits an int: 1.5,
    // 12abc and 99999999999 give the default.
    const IntCase ints[] = {
        {"dec", -1, 42},   {"neg", -1, -7},    {"hex", -1, 26},    {"dollar", -1, 255},
        {"spaced", -1, 12}, {"frac", -1, -1},  {"word", -1, -1},   {"empty", -1, -1},
        {"huge", -1, -1},  {"trail", -1, -1},  {"missing", 5, 5},
    };
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("V", c.key, c.def), c.expected);
    }
    struct BoolCase { const char *key; bool def; bool expected; };
    // Booleans go by the integer: 2 and 0x1A are not zero and so true. For yes, which is no
    // number, the result follows the default, shown by trying both.
    const BoolCase bools[] = {
        {"bool2", false, true}, {"bool0", true, false}, {"boolx", true, true},
        {"boolx", false, false}, {"hex", false, true},  {"missing", true, true},
    };
    for (const BoolCase &c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadBool("V", c.key, c.def), c.expected);
    }
    struct FloatCase { const char *key; double expected; };
    // Each -1 here is the default coming back. A comma is refused both as decimal sign (2,5) and
    // as group sign (1,000), and nan is refused too. These results need a default locale with a
    // decimal point.
    const FloatCase floats[] = {
        {"f1", 2.5}, {"f2", 1000}, {"f3", -1}, {"f4", -1}, {"f5", -1}, {"word", -1},
        {"dec", 42}, {"empty", -1},
    };
    for (const FloatCase &c : floats) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadFloat("V", c.key, -1), c.expected);
    }
    EXPECT_EQ(ini.ReadDate("V", "word", 36526), 36526);
    // 2.5 reads as a float but not as a time, so the default comes back.
    EXPECT_EQ(ini.ReadTime("V", "f1", 0.25), 0.25);
    EXPECT_EQ(ini.ReadDateTime("V", "missing", 1.5), 1.5);
}

TEST_F(MemIniTest, UnchangedContentIsNotRewritten)
{
    put(kForeign);
    age();
    {
        // The checks follow after this object is gone, so a write made on destruction would show
        // as well.
        TMemIniFile ini(path());
        // Same values, even where the file spells or spaces them differently.
        ini.WriteInteger("COMM", "comcount", 2);
        ini.WriteBool("Comm", "OnlyIdlePort", true);
        ini.WriteString("Port_0", "Baudrate", "19200");
        // A change that is taken back before writing.
        ini.WriteString("Port_0", "Name", "Other");
        ini.WriteString("Port_0", "Name", "COM-Line");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(mtime(), m_old);
    EXPECT_EQ(get(), kForeign);

    TMemIniFile ini(path());
    ini.WriteBool("Comm", "PasswordAlways", true);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_NE(mtime(), m_old);
    EXPECT_TRUE(get().contains("\r\nPasswordAlways=1\r\n"));
    // Written once, the same text is not written again.
    age();
    // The object must compare with what it wrote last, not with what it first loaded, or this call
    // would write again.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(mtime(), m_old);
}

TEST_F(MemIniTest, NewKeysAndSectionsInTheUsualLayout)
{
    TMemIniFile ini(path());
    // Writes to the two sections alternate, yet each key joins its own section, and sections stand
    // in the order of their first use. With no file to follow, lines end in CR LF and a blank line
    // closes each section.
    ini.WriteInteger("Comm", "ComCount", 1);
    ini.WriteString("Port_0", "Name", "COM4");
    ini.WriteBool("Comm", "OnlyIdlePort", false);
    ini.WriteString("Port_0", "Parity", "None 1");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(get(), QByteArray("[Comm]\r\nComCount=1\r\nOnlyIdlePort=0\r\n\r\n"
                                "[Port_0]\r\nName=COM4\r\nParity=None 1\r\n\r\n"));

    // A file with LF line ends keeps them for new lines too.
    put("[A]\nx=1\n\n; tail comment\n", "lf.ini");
    TMemIniFile lf(path("lf.ini"));
    // The new key goes right after the last key, ahead of the blank line and the comment; the new
    // section goes to the end, below that comment.
    lf.WriteString("A", "y", "2");
    lf.WriteString("B", "z", "3");
    ASSERT_TRUE(lf.UpdateFile());
    EXPECT_EQ(get("lf.ini"), QByteArray("[A]\nx=1\ny=2\n\n; tail comment\n[B]\nz=3\n\n"));
}

TEST_F(MemIniTest, EraseSectionAndDeleteKey)
{
    put("[A]\r\na=1\r\nb=2\r\nb=dup\r\n\r\n[B]\r\nc=3\r\n\r\n[C]\r\nd=4\r\n\r\n");
    TMemIniFile ini(path());
    ini.EraseSection("b");
    // Takes out one line, the first b, so b=dup stays in the file.
    ini.DeleteKey("a", "B");
    // Deleting or erasing what is not there changes nothing else.
    ini.DeleteKey("A", "missing");
    ini.DeleteKey("Missing", "a");
    ini.EraseSection("Missing");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.ReadString("A", "b", "-"), QStringLiteral("dup"));   // the duplicate shows now
    EXPECT_EQ(ini.ReadString("C", "d", "-"), QStringLiteral("4"));
    ASSERT_TRUE(ini.UpdateFile());
    // The blank line that closed [B] goes with its section, so [A] and [C] stay one blank line
    // apart.
    EXPECT_EQ(get(), QByteArray("[A]\r\na=1\r\nb=dup\r\n\r\n[C]\r\nd=4\r\n\r\n"));

    ini.Clear();
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty());
    ini.SetStrings({"[X]", "k=v"});
    EXPECT_EQ(ini.ReadString("x", "K", "-"), QStringLiteral("v"));
    ASSERT_TRUE(ini.UpdateFile());
    // Lines from SetStrings are written as given, with no closing blank line added.
    EXPECT_EQ(get(), QByteArray("[X]\r\nk=v\r\n"));
}

TEST_F(MemIniTest, FloatsFollowTheRegionalDecimalSeparator)
{
    // A default-constructed QLocale holds the current default. It is kept to be put back, since
    // the default counts for the whole process and would reach later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMemIniFile ini(path());
    ini.WriteFloat("R", "Ratio", 1.5);
    ini.WriteFloat("R", "Small", 0.0000025);
    ini.WriteString("R", "Dotted", "2.5");
    // Read while the German default is in force; the comparisons wait until the old one is back.
    const double ratio = ini.ReadFloat("R", "Ratio", 0);
    const double dotted = ini.ReadFloat("R", "Dotted", 1.0);
    const double small = ini.ReadFloat("R", "Small", 0);
    ASSERT_TRUE(ini.UpdateFile());
    QLocale::setDefault(saved);
    EXPECT_EQ(ratio, 1.5);
    // With a decimal comma in force, 2.5 is no number, so the default 1.0 comes back.
    EXPECT_EQ(dotted, 1.0);
    EXPECT_EQ(small, 0.0000025);
    // A very small number is written with an exponent, and its decimal sign is the comma too.
    EXPECT_EQ(get(), QByteArray("[R]\r\nRatio=1,5\r\nSmall=2,5E-6\r\nDotted=2.5\r\n\r\n"));
}

TEST_F(MemIniTest, DatesAndTimesRoundTrip)
{
    TMemIniFile ini(path());
    const TDateTime date = DateTime::EncodeDate(2024, 12, 31);
    const TDateTime time = DateTime::EncodeTime(23, 59, 58);
    ini.WriteDate("T", "Start", date);
    ini.WriteTime("T", "At", time);
    ini.WriteDateTime("T", "When", date + time);
    // Dates are written month first and times on the 12-hour clock, without milliseconds; the
    // values used here have none, so they compare exactly after the round trip.
    EXPECT_EQ(ini.ReadString("T", "Start", ""), QStringLiteral("12/31/2024"));
    EXPECT_EQ(ini.ReadString("T", "At", ""), QStringLiteral("11:59:58 PM"));
    EXPECT_EQ(ini.ReadDate("T", "Start", 0), date);
    EXPECT_EQ(ini.ReadTime("T", "At", 0), time);
    EXPECT_EQ(ini.ReadDateTime("T", "When", 0), date + time);
}

TEST_F(MemIniTest, LineBreaksInValuesCannotForgeKeys)
{
    TMemIniFile ini(path());
    ini.WriteString("Meter_0", "DevMemo", "Feeder\r\n[Comm]\nComCount=99");
    // Each CR and each LF becomes one blank: CR LF leaves two before [Comm], the single LF leaves
    // one after it.
    EXPECT_EQ(ini.ReadString("Meter_0", "DevMemo", ""),
              QStringLiteral("Feeder  [Comm] ComCount=99"));
    ASSERT_TRUE(ini.UpdateFile());
    // A second object reads the file from disk, where a line break left in the value would have
    // started a real [Comm] section.
    const TMemIniFile back(path());
    EXPECT_FALSE(back.ValueExists("Comm", "ComCount"));
}

// A line is read as UTF-8 when it is valid UTF-8, else as a single-byte line; a line that is not
// changed goes back as the bytes it was read from, a changed or new line in UTF-8.
TEST_F(MemIniTest, UnchangedLinesGoBackAsTheirOwnBytes)
{
    // The literal is split after \xB0 because C is a hex digit and would be taken into the escape.
    put("[AnalogInput]\r\nUnit0=\xB0" "C\r\n; caf\xE9 of the plant\r\nUnit1=\xE2\x82\xAC\r\n"
        "Unit2=\xB5m\r\n\r\n");
    age();
    TMemIniFile ini(path());
    // B0 alone is not valid UTF-8, so this line is read byte by character, while Unit1 in the same
    // file is valid and read as UTF-8.
    EXPECT_EQ(ini.ReadString("AnalogInput", "Unit0", ""), QStringLiteral("\u00B0C"));
    EXPECT_EQ(ini.ReadString("AnalogInput", "Unit1", ""), QStringLiteral("\u20AC"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(mtime(), m_old);   // the encoding alone is no change
    ini.WriteString("AnalogInput", "Unit0", QStringLiteral("\u00B0C"));   // the same value
    // Changing the value re-encodes this one line: its single byte B5 becomes C2 B5, while Unit0
    // and the comment keep their single bytes.
    ini.WriteString("AnalogInput", "Unit2", QStringLiteral("\u00B5A"));
    ini.WriteString("AnalogInput", "Unit3", QStringLiteral("\u00B0F"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(get(), QByteArray("[AnalogInput]\r\nUnit0=\xB0" "C\r\n; caf\xE9 of the plant\r\n"
                                "Unit1=\xE2\x82\xAC\r\nUnit2=\xC2\xB5" "A\r\nUnit3=\xC2\xB0" "F\r\n\r\n"));

    put("\xEF\xBB\xBF[A]\r\nk=\xE2\x82\xAC\r\n", "bom.ini");
    TMemIniFile bom(path("bom.ini"));
    // The byte order mark must not count as part of the first line, or [A] would not be found; it
    // still goes back in front on writing.
    EXPECT_EQ(bom.ReadString("A", "k", ""), QStringLiteral("\u20AC"));
    bom.WriteString("A", "j", "1");
    ASSERT_TRUE(bom.UpdateFile());
    EXPECT_EQ(get("bom.ini"), QByteArray("\xEF\xBB\xBF[A]\r\nk=\xE2\x82\xAC\r\nj=1\r\n"));
}

// Read as text, such a file would come back re-encoded or with text of another encoding added.
TEST_F(MemIniTest, AFileThatIsNoTextIsNotReadAndNeverReplaced)
{
    QByteArray random(512, '\0');
    // Yields values from 1 to 251, starting with 42 for i = 0; the same bytes on each run.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 73 + 41) % 251 + 1);   // no NUL, many control bytes
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    // Lengths are given where the data holds NULs, as QByteArray would otherwise stop at the first
    // one. The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to
    // be recognised first.
    const Case cases[] = {
        {"UTF-16 LE", QByteArray("\xFF\xFE[\0C\0]\0\r\0\n\0", 12),
         "it is UTF-16 text, not single-byte or UTF-8 text"},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0[\0C\0]", 8),
         "it is UTF-16 text, not single-byte or UTF-8 text"},
        {"UTF-32 LE", QByteArray("\xFF\xFE\0\0[\0\0\0", 8),
         "it is UTF-32 text, not single-byte or UTF-8 text"},
        {"NUL bytes", QByteArray("[Comm]\r\nComCount=1\0\0\0\r\n", 23), "it holds NUL bytes"},
        {"random bytes", random, "it holds bytes that are not text"},
        {"escape", "[Comm]\r\nName=\x1B[31m\r\n", "it holds bytes that are not text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        TMemIniFile ini(path());
        EXPECT_TRUE(ini.LoadFailed());
        EXPECT_TRUE(ini.NotText());
        EXPECT_EQ(ini.ErrorString(), QLatin1String(c.reason));
        EXPECT_EQ(ini.ReadString("Comm", "ComCount", "-"), QStringLiteral("-"));
        // Setting a key after a failed load must not open the way to a write: UpdateFile still
        // refuses and the bytes stay.
        ini.WriteString("Comm", "ComCount", "2");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_EQ(get(), c.bytes);
    }
    // Tabs, form feeds and every kind of line end are text.
    put("[A]\t\r\nk=\tv\f\rj=w\n");
    const TMemIniFile text(path());
    EXPECT_FALSE(text.LoadFailed());
    EXPECT_FALSE(text.NotText());
    EXPECT_EQ(text.ReadString("A", "k", "-"), QStringLiteral("v"));
    EXPECT_EQ(text.ReadString("A", "j", "-"), QStringLiteral("w"));
}

// Looked at before a byte is read: a device gives bytes without end, a pipe waits for a writer
// for ever, a huge file would take all memory. Each is refused at once, saying why, and never
// replaced.
TEST_F(MemIniTest, OnlyARegularFileOfSaneSizeIsRead)
{
    const QString Fifo = path(QStringLiteral("fifo.pmt"));
    // No writer ever opens this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    const QString Huge = path(QStringLiteral("huge.pmt"));
    {
        QFile f(Huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(4) * 1024 * 1024 * 1024));   // sparse: no disk taken
    }
    const QString JustTooLarge = path(QStringLiteral("large.pmt"));
    {
        QFile f(JustTooLarge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit; the file of exactly MaxFileSize further down shows the other
        // side of the boundary.
        ASSERT_TRUE(f.resize(TMemIniFile::MaxFileSize + 1));
    }
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pmt")));
    const QString NotRegular = QStringLiteral("it is not a regular file (a device or a pipe)");
    const QString TooLarge = QStringLiteral("it is larger than 16 MB, more than a settings file ever holds");
    const struct
    {
        QString file, reason;
    } cases[] = {
        {QStringLiteral("/dev/zero"), NotRegular},
        {Fifo, NotRegular},
        {Huge, TooLarge},
        {JustTooLarge, TooLarge},
        {path(QStringLiteral("folder.pmt")), QStringLiteral("it is a folder, not a file")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TMemIniFile ini(c.file);
        EXPECT_TRUE(ini.LoadFailed());
        // NotText covers devices, pipes and files that are too large as well; the folder fails to
        // load without it.
        EXPECT_EQ(ini.NotText(), !c.file.endsWith(QLatin1String("folder.pmt")));
        EXPECT_EQ(ini.ErrorString(), c.reason);
        ini.WriteString("A", "k", "v");
        EXPECT_FALSE(ini.UpdateFile());
    }
    // The refused save has neither cut nor replaced the file.
    EXPECT_EQ(QFileInfo(Huge).size(), qint64(4) * 1024 * 1024 * 1024);
    // The largest file taken is read.
    {
        QByteArray bytes = "[A]\nk=v\n;";
        // The filler continues the comment begun by the semicolon, so it brings the file to
        // exactly MaxFileSize without adding a key.
        bytes.append(TMemIniFile::MaxFileSize - bytes.size(), 'x');
        put(bytes, QStringLiteral("largest.pmt"));
    }
    const TMemIniFile largest(path(QStringLiteral("largest.pmt")));
    EXPECT_FALSE(largest.LoadFailed()) << largest.ErrorString().toStdString();
    EXPECT_EQ(largest.ReadString("A", "k", "-"), QStringLiteral("v"));
}

// A save killed between writing its temporary file and renaming it leaves "Name.XXXXXX"; the
// next start removes each one, and nothing else of the folder.
TEST_F(MemIniTest, InterruptedSavesAreRemoved)
{
    put("[A]\nk=v\n");
    const QStringList Left = {"Zorletta.ini.aB3xY9", "Zorletta.ini.000000"};
    // What is removed has the full file name, a dot and exactly six letters or digits. These miss
    // by a longer ending, a shorter one, a hyphen, another file name, or no ending at all.
    const QStringList Kept = {"Zorletta.ini.unreadable", "Zorletta.ini.aB3xY", "Zorletta.ini.aB3-Y9",
                              "Other.ini.aB3xY9", "Zorletta.ini"};
    // Kept ends with the settings file itself, which mid leaves out so that its content is not
    // overwritten.
    for (const QString &name : Left + Kept.mid(0, Kept.size() - 1))
        put("left", name);
    TMemIniFile::RemoveInterruptedSaves(path());
    for (const QString &name : Left)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString &name : Kept)
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
}

TEST_F(MemIniTest, WriteFailuresAreReported)
{
    // The parent folder does not exist, so the save has nowhere to write; the failure must come
    // back as false with a reason.
    TMemIniFile ini(m_dir.filePath(QStringLiteral("no/such/folder/x.pmt")));
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(ini.ErrorString().isEmpty());

    // A file that cannot be read is never replaced by what little was set in memory.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    // A folder stands where the file should be, so loading fails, and the later save is refused
    // for that reason.
    TMemIniFile unreadable(path(QStringLiteral("folder.ini")));
    EXPECT_TRUE(unreadable.LoadFailed());
    unreadable.WriteString("A", "k", "v");
    EXPECT_FALSE(unreadable.UpdateFile());
    EXPECT_FALSE(unreadable.ErrorString().isEmpty());
}

TEST_F(MemIniTest, MissingFileStaysMissingWhenNothingIsSet)
{
    TMemIniFile ini(path());
    // A file that does not exist is no failed load: reads give their defaults, and a later save
    // may create it.
    EXPECT_FALSE(ini.LoadFailed());
    EXPECT_EQ(ini.ReadInteger("Comm", "ComCount", 0), 0);
    // Succeeds with nothing to write, and must not leave an empty file behind.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(QFile::exists(path()));
}
