/*
 * Prints trend and waveform views and checks what arrives on the pages, by two routes. One prints
 * through the view into a PDF file and reads page count and text back with the poppler tools. The
 * other lets TTrendPrinter draw on a TRecordingPage, whose engine keeps texts and polylines page
 * by page, so that exact strings and positions can be compared. Each view is filled, shown and
 * redrawn before printing, and the expected page counts follow from its PictureWidth.
 */
#include "shell/charts/QvAlarmTrend.h"
#include "shell/charts/QvTrend.h"
#include "shell/charts/TrendPrinter.h"

#include <QFile>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double kMs = TTrendGeometry::MillisecondDays;
const TDateTime kNewest = 46026.0 + DateTime::EncodeTime(13, 4, 5, 250);

// Records what is drawn on each page: the texts with their baseline and the polylines.
class TRecordingEngine : public QPaintEngine
{
public:
    struct TText
    {
        QString text;
        QPointF at;
    };
    struct TPage
    {
        QList<TText> texts;
        QList<QPolygonF> polylines;
    };
    // The first page exists from the start, because drawing goes to pages.last() and the printer
    // asks for a new page only between pages.
    QList<TPage> pages{TPage()};

    // Claiming all features keeps QPainter from emulating what an engine lacks, so texts and
    // polylines arrive as such and not as paths or images.
    TRecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State changes are ignored, a transformation among them. The recorded coordinates are those
    // given to the painter and equal page pixels as long as the printing code sets no
    // transformation.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    // Only open polylines are kept, since the curves are drawn that way. Filled polygons,
    // rectangles and lines leave no trace, so a test cannot count them here.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            pages.last().polylines.append(QPolygonF(QList<QPointF>(points, points + count)));
    }
    // Integer points are converted and passed to the overload above, so the check of the mode
    // stays in one place.
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        pages.last().texts.append({item.text(), at});
    }
};

// A 600 dpi page of the given size in pixels that records what is printed on it.
class TRecordingPage : public QPaintDevice
{
public:
    explicit TRecordingPage(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    bool NewPage()
    {
        m_engine.pages.append(TRecordingEngine::TPage());
        return true;
    }
    const QList<TRecordingEngine::TPage> &Pages() const { return m_engine.pages; }

    QStringList Texts(int page) const
    {
        QStringList texts;
        for (const auto &t : m_engine.pages[page].texts)
            texts << t.text;
        return texts;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Derived from the pixels at 600 dpi, 25.4 mm an inch: 6000 pixels are 254 mm. The size
        // has to agree with the dpi values below, as Qt may derive one from the other.
        case PdmWidthMM: return m_size.width() * 254 / 6000;
        case PdmHeightMM: return m_size.height() * 254 / 6000;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 600;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const but must hand out an engine that can be written to.
    // The device owns it, so the pages can still be read after the painter has ended.
    mutable TRecordingEngine m_engine;
};

// 1500 screen pixels: two bands, 40 ms a pixel, 60 s of one-second records.
std::unique_ptr<TQvTrend> wideTrend()
{
    auto view = std::make_unique<TQvTrend>();
    view->SetCapacity(62);
    view->SetPosition(61);
    view->ChannelVisible[0] = view->ChannelVisible[3] = true;
    for (int i = 0; i < 61; ++i) {
        // Slot 60 holds kNewest, 13:04:05.250, and slot 0 the record 60 s before it, 13:03:05.250.
        // These two give the time labels looked for at the ends of the print. Slot 61 stays free
        // for the end of the picture.
        view->SampleTimes[i] = kNewest - (60 - i) * 1000 * kMs;
        view->ChannelValues[0][i] = 230 + i % 7;
        view->ChannelValues[3][i] = 5 + i % 3;
    }
    view->EndTime = kNewest;
    view->TimeSpan = 60000 * kMs;
    view->InfoCaption = QStringLiteral("Trend of feeder 2");
    view->show();
    view->Redraw();
    return view;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // 10 x 7.5 inches in landscape: 6000 x 4500 printer pixels at 600 dpi.
    printer->setPageSize(QPageSize(QSizeF(7.5, 10), QPageSize::Inch));
    printer->setPageOrientation(QPageLayout::Portrait);
    // Without margins the area to paint is the whole page, which the expected page counts assume.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

// Runs a reader of poppler-utils (pdfinfo, pdftotext): PDF readers that share no code with Qt's
// writer. Empty when the tool is missing or fails; the failure is recorded.
QString poppler(const char *tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " not found: scripts/install-deps.sh installs poppler-utils";
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    // A timeout of one minute, a crash and a non-zero exit code all count as failure. ADD_FAILURE
    // does not leave the test, so the callers go on with an empty text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        ADD_FAILURE() << tool << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString &path)
{
    // MultilineOption lets ^ and $ match at each line of the output. If no such line is found,
    // also after a failed run, the count is -1, which no expectation accepts.
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption)
                           .match(poppler("pdfinfo", {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString pdfPageText(const QString &path, int page)
{
    const QString number = QString::number(page);
    // The same number for -f and -l limits the output to one page, -layout keeps texts of one row
    // together, and the final dash sends the result to standard output.
    return poppler("pdftotext", {"-f", number, "-l", number, "-layout", path, "-"});
}

}  // namespace

// 1500 screen pixels on pages 6000 printer pixels wide: 9000 + 380 gives two landscape pages, the
// newest part on the first and the oldest on the last, each with its footer. Read back by an
// independent reader.
TEST(TrendPrint, WidePictureGivesTwoPdfPagesAndRestoresTheOrientation)
{
    auto view = wideTrend();
    ASSERT_EQ(view->PictureWidth, 1500);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trend.pdf"));
    auto printer = pdfPrinter(path);
    ASSERT_TRUE(view->Print(printer.get()));
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(pdfPageCount(path), 2);

    const QString info = poppler("pdfinfo", {path});
    // Ten by 7.5 inches at 72 points an inch: the pages in the file are landscape, although the
    // printer is back to portrait.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+720 x 540 pts"))))
        << info.toStdString();

    const QString first = pdfPageText(path, 1);
    const QString last = pdfPageText(path, 2);
    EXPECT_TRUE(first.contains("Page 1 of 2")) << first.toStdString();
    EXPECT_FALSE(first.contains("Page 2 of 2"));
    EXPECT_TRUE(last.contains("Page 2 of 2")) << last.toStdString();
    EXPECT_FALSE(last.contains("Page 1 of 2"));
    // The newest end with its time, the scales and the description on page 1; the oldest end's
    // time on page 2.
    EXPECT_TRUE(first.contains("13:04:05"));
    EXPECT_TRUE(first.contains("Graph Description: Trend of feeder 2"));
    EXPECT_TRUE(first.contains("293"));
    EXPECT_FALSE(first.contains("13:03:05"));
    EXPECT_TRUE(last.contains("13:03:05"));
    EXPECT_FALSE(last.contains("13:04:05"));
    EXPECT_FALSE(last.contains("Graph Description"));
}

TEST(TrendPrint, NarrowPictureFitsOnePdfPage)
{
    auto view = wideTrend();
    // At 40 ms a pixel this is 500 pixels, or 3000 + 380 = 3380 printer pixels, which leaves room
    // on a single page.
    view->TimeSpan = 20000 * kMs;   // 500 pixels
    view->Redraw();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("narrow.pdf"));
    auto printer = pdfPrinter(path);
    ASSERT_TRUE(view->Print(printer.get()));
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_TRUE(pdfPageText(path, 1).contains("Page 1 of 1"));
}

TEST(TrendPrint, PagesCarryTheirCaptionsAndSamples)
{
    auto view = wideTrend();
    TRecordingPage device(QSize(6000, 4500));
    QPainter painter(&device);
    // The callback stands in for the printer's page feed. Two recorded pages mean it was called
    // once, between the pages and not before the first.
    const int pages = TTrendPrinter(*view).PrintPages(painter, QSize(6000, 4500),
                                                      [&device] { return device.NewPage(); });
    painter.end();
    ASSERT_EQ(pages, 2);
    ASSERT_EQ(device.Pages().size(), 2);

    const QStringList first = device.Texts(0);
    const QStringList last = device.Texts(1);
    EXPECT_TRUE(first.contains("Page 1 of 2")) << first.join('|').toStdString();
    EXPECT_TRUE(last.contains("Page 2 of 2")) << last.join('|').toStdString();
    EXPECT_FALSE(last.contains("Page 1 of 2"));
    // Page 1: scales, the right time label and the description; the last page: the left label.
    EXPECT_TRUE(first.contains("Graph Description: Trend of feeder 2"));
    EXPECT_FALSE(first.join('|').contains("Recording Time"));
    EXPECT_TRUE(first.contains("293"));
    // The list is searched for whole strings, so the blanks count: a right label has its blank in
    // front, a left label behind.
    EXPECT_TRUE(first.contains(" 13:04:05"));
    EXPECT_FALSE(last.contains(" 13:04:05"));
    EXPECT_TRUE(last.contains("13:03:05 "));
    for (const auto &t : device.Pages()[0].texts) {
        if (t.text == "Page 1 of 2") {
            // 4200 is the top of the footer on a page 4500 high. The check above that the caption
            // exists keeps this loop from passing without a match.
            EXPECT_GT(t.at.y(), 4200);
        }
    }

    // Both pages draw the curves of the samples that fall on them, within the page.
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const auto &polylines = device.Pages()[p].polylines;
        ASSERT_EQ(polylines.size(), 2);   // volts A and current A
        for (const QPolygonF &line : polylines) {
            EXPECT_GE(line.size(), 2);
            const QRectF box = line.boundingRect();
            EXPECT_GT(box.right(), 0);
            EXPECT_LT(box.left(), 6000);
            // A record is 1000 / 40 = 25 picture pixels or 150 printer pixels wide. With one
            // beyond each edge a page's curve may span 6300, so a curve drawn in full, 9000 wide,
            // would fail.
            EXPECT_LT(box.width(), 6000 + 2 * 6 * 25 + 1);   // one sample beyond each edge
        }
    }
}

TEST(TrendPrint, WaveformPrintsItsTagWithValuesAndRecordingTime)
{
    auto view = std::make_unique<TQvAlarmTrend>();
    view->SetCapacity(160);
    view->SetPosition(159);
    view->Bipolar = true;
    for (int ch = 0; ch < 6; ++ch)
        view->ChannelVisible[ch] = true;
    // BuildTimeAxis takes no arguments, so the trigger's slot and time, the interval and the
    // pixels per sample must be in the view before it is called, and the axis must exist before
    // Redraw.
    view->TriggerIndex = 80;
    view->SampleInterval = 1.25 * kMs;
    view->PixelsPerSample = 15;
    view->TriggerTime = kNewest;
    view->InfoCaption = QStringLiteral("Capture 1");
    view->InfoText = QStringLiteral("Over current");
    view->BuildTimeAxis();
    view->show();
    view->Redraw();
    TRecordingPage device(QSize(6000, 4500));
    QPainter painter(&device);
    const int pages = TTrendPrinter(*view).PrintPages(painter, QSize(6000, 4500),
                                                      [&device] { return device.NewPage(); });
    painter.end();
    // Rounds up to whole pages. A width of 1192 pixels gives 7152 + 380 = 7532 printer pixels, so
    // two pages.
    const int expected = (6 * view->PictureWidth + 380 + 5999) / 6000;
    ASSERT_EQ(pages, expected);
    // The tag may fall on either page, so its time and values are looked for in the texts of all
    // pages together.
    QStringList all;
    for (int p = 0; p < pages; ++p)
        all += device.Texts(p);
    EXPECT_TRUE(all.contains(" 26-1-4 13:04:05.250 "));
    // Only the first line of the value text is compared, because each line of the box is expected
    // as a text of its own.
    EXPECT_TRUE(all.contains(view->ValueText(80).section('\n', 0, 0)));
    EXPECT_TRUE(device.Texts(0).contains(
        "Recording Time: Sunday, January 4, 2026 1:04:05 PM (250 Millisecond)"));
    EXPECT_TRUE(device.Texts(0).contains("Recording Reason: Over current"));
    // QString::arg replaces both places of %1, which makes this the caption of the last page.
    EXPECT_TRUE(device.Texts(pages - 1).contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

TEST(TrendPrint, PrintCommandPrintsOnTheChosenPrinterOnly)
{
    auto view = wideTrend();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.pdf"));
    const auto saved = TQvCustomTrend::ChoosePrinter;
    bool accept = false;
    QPageLayout::Orientation offered = QPageLayout::Portrait;
    // The replacement holds references to locals of this test, so the saved function must be put
    // back before they go out of scope. No ASSERT stands in between that could return early.
    TQvCustomTrend::ChoosePrinter = [&](QPrinter &printer, QWidget *) {
        offered = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return accept;
    };
    // The file name is set even when the choice is refused, so a missing file shows that nothing
    // was printed. Landscape, against the initial Portrait, shows that the chooser was really
    // asked.
    view->N0109->trigger();   // cancelled
    EXPECT_EQ(offered, QPageLayout::Landscape);
    EXPECT_FALSE(QFile::exists(path));
    accept = true;
    view->N0109->trigger();
    TQvCustomTrend::ChoosePrinter = saved;
    EXPECT_GE(pdfPageCount(path), 1);
}
