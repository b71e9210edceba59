#pragma once

// A Pyrel window with the program's view, its Trending Log or Waveform Log page on show, and a
// meter image that answers every read the device hands out: the transactions run one by one as
// the poller makes them (request taken, answer or failure, after-response rule).
#include "PyrelLogImages.h"
#include "PyrelViewFixture.h"

#include <QLocale>

#include <map>

class PyrelLogTest : public PyrelViewTest
{
protected:
    void SetUp() override
    {
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Trending log: interval 15 minutes, newest record 17 at 2024-05-06 12:30:00.
        SetWords(0x1027, {PyrelLogImage::GoldenInterval, 0});
        SetWords(0x107B, {PyrelLogImage::GoldenNewest});
        SetWords(0x2972, {2024, 5, 6, 12, 30, 0});
        SetWords(0x2978, PyrelLogImage::Ring());
        // Waveform records: record s captured at 2024-05-06 12:00:00 and 5 + s ms by hand, the
        // same samples in each.
        for (int Slot = 0; Slot < 5; ++Slot) {
            const int Base = 5760 + 970 * Slot;
            SetWords(Base, {2024, 5, 6, 12, 0, 0, quint16(5 + Slot), 0, 0, 1, 0, 0});
            SetWords(Base + 10, PyrelLogImage::WaveSamples());
        }
    }
    void TearDown() override
    {
        PyrelViewTest::TearDown();
        QLocale::setDefault(FSaved);
    }

    // The page on show, nothing queued, the ratios set.
    void OpenOn(int PageIndex, double PtRatio = 1.0, double CtRatio = 1.0)
    {
        Open(xmA, true, true);
        Form->PTRatio = PtRatio;
        Form->CTRatio = CtRatio;
        ASSERT_TRUE(Show(PageIndex));
        Form->CommandQueue.clear();
    }

    void SetWords(int Start, const QVector<quint16> &Words)
    {
        for (int I = 0; I < int(Words.size()); ++I)
            Image[Start + I] = Words.at(I);
    }

    // One transaction: the request the device hands out (returned), then its answer from the
    // image, or a failure when Dropped.
    QString Transact(bool Dropped = false)
    {
        QString Query;
        Form->NextDisplayQuery(Query);
        if (Dropped) {
            Form->HandleResponseError(true);
        } else {
            const QStringList Bytes = Query.split(QLatin1Char(','));
            const int Start = Bytes.value(2).toInt(nullptr, 16) * 256 + Bytes.value(3).toInt(nullptr, 16);
            const int Count = Bytes.value(4).toInt(nullptr, 16) * 256 + Bytes.value(5).toInt(nullptr, 16);
            if (Bytes.value(1) == QLatin1String("03")) {
                QVector<quint16> Words;
                for (int I = 0; I < Count; ++I)
                    Words << Image[Start + I];
                Form->HandleReadRegisters(quint16(Start), Words);
            } else {
                Form->HandleWriteRegisters(quint16(Start), quint16(Count));
            }
        }
        Form->RequestSent = true;
        Form->AfterResponse();
        return Query;
    }

    // Transactions until the command queue is empty; the requests sent.
    QStringList RunQueue()
    {
        QStringList Sent;
        while (!Form->CommandQueue.isEmpty())
            Sent << Transact();
        return Sent;
    }

    // The request at the head of the queue given up after its retries.
    void DropHead()
    {
        for (int Try = 0; Try < 4; ++Try)
            Transact(true);
    }

    std::map<int, quint16> Image;

private:
    QLocale FSaved;
};
