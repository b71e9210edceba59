/*
 * Splits the registers of a window read into a four-word header and fixed-size records, and tests
 * the status byte for a log's setting error.
 */
#include "series/varnik/VarnikDataLogRecord.h"

namespace {

// Record number (2), time stamp (3) and the closing register around the values.
const int RecordFrameWords = 6;

}  // namespace

TVarnikDataLogWindow TVarnikDataLogWindow::Decode(const QVector<quint16> &Values, int RecordWords)
{
    TVarnikDataLogWindow W;
    if (Values.size() < HeaderWords)
        return W;
    W.LogIndex = Values.at(0) >> 8;
    W.RecordCount = Values.at(1) >> 8;
    W.Status = Values.at(1) & 0xFF;
    W.FirstOffset = quint32(Values.at(2)) << 16 | Values.at(3);
    if (RecordWords < RecordFrameWords)
        return W;
    for (int K = 0; K < W.RecordCount; ++K) {
        // With 20-word records, K = 2 starts at word 4 + 2 x 20 = 44. A record that would run past
        // the read ends the loop, so Records can hold fewer than RecordCount.
        const int At = HeaderWords + K * RecordWords;
        if (At + RecordWords > Values.size())
            break;
        TVarnikDataLogRecord R;
        R.Number = quint32(Values.at(At)) << 16 | Values.at(At + 1);
        for (int I = 0; I < 3; ++I)
            R.Stamp[I] = Values.at(At + 2 + I);
        R.Values = Values.mid(At + 5, RecordWords - 5);
        W.Records.append(R);
    }
    return W;
}

bool TVarnikDataLogWindow::SettingError(int Status, int LogIndex)
{
    // The whole mask must be set: 187 (0xBB) matches none, 255 matches all three.
    static const int Bits[3] = {0xC1, 0xC2, 0xC4};
    return LogIndex >= 0 && LogIndex < 3 && (Status & Bits[LogIndex]) == Bits[LogIndex];
}
