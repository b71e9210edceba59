#pragma once

#include "platform/DateTime.h"

#include <QString>

class TFormVarnikForm;
class TSettingsImage;
class TRegisterEncoder;
using TVarnikRegisterEncoder = TRegisterEncoder;

// The writers of the data-log settings and the pieces they build requests from. Each writer
// converts and checks every field first and queues nothing when one is wrong: a text that is no
// number or does not fit its register raises EConvertError, a register list that does not match
// its register count or holds more values than a record can (114 registers) is refused with a
// message and the writer answers false (true: the group is queued). Logs are given by index 0..2.
class TVarnikDataLogWriters
{
public:
    static constexpr int DataLogListPlaces = 117;   // registers of the register-list block

    bool WriteDataLog1Settings();
    bool WriteDataLog2Settings();
    bool WriteDataLog3Settings();
    bool WriteDataLogSettings(int LogIndex);

    // Appends the request bytes of a register-list entry ("4000: Frequency") to RegisterBytes:
    // both registers of a two-register quantity, else the entry's own; adds them to Count.
    // Raises EConvertError when the entry has no four-digit hex address before its ":".
    static void AppendDataLogRegister(const QString &Entry, QString &RegisterBytes, int &Count);

    // Request bytes of a schedule: year (last two digits), month, day; hour, minute, second.
    static QString DateToHexBytes(TDateTime Date);
    static QString TimeToHexBytes(TDateTime Time);

    // Sets the register list of a log from its joined text (as "Log1_DataLogSet" holds it), so
    // that writing after an import sends the imported list.
    void SetDataLogRegisterList(int LogIndex, const QString &DataLogSet);
    // The same for all three logs from the settings image.
    void LoadDataLogRegisterLists();

    // The writer's checks of the logs' number fields and register-list entries over the image
    // of Encoder, named by their keys; the settings file import runs them to check a file's
    // values. Texts the encoder skips are not checked.
    static void CheckDataLogFields(const TVarnikRegisterEncoder &Encoder);

private:
    static void CheckDataLogCount(const TSettingsImage &S, int LogIndex, int Count);
    TFormVarnikForm &Form();
};
