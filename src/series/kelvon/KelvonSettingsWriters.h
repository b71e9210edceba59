#pragma once

#include <QStringList>
#include <QVector>

class TFormKelvonForm;
class TRegisterEncoder;
struct TSettingsBlock;

// The writers of the Kelvon settings groups: each turns its part of the settings image into
// write requests followed by read-backs of the written blocks and appends them to the form's
// WriteQueue. Every field is converted first: a field that does not convert raises
// EConvertError naming it, an address outside 1..247 shows its message and the writer answers
// false; either way nothing of the group is queued. Part of the Kelvon device-logic form.
class TKelvonSettingsWriters
{
public:
    bool WriteGeneralSettingsA();
    bool WriteGeneralSettingsB();
    // The data-log settings (Kelvon B). A change of anything but the enable word clears the
    // meter's data log, so it is sent only after the user agreed (No is the default); a window
    // that never read the settings always asks. A change of the enable word alone is sent
    // without asking, compared as a number: a meter holding any other word than 0 or 1 is asked
    // about as a change; with no change only the read-back goes. At most 13 channels, each once.
    void WriteDataLogSettings();

    // The request text of the 37 data-log words from the image, from the enable word on
    // (",00,01,..."); raises EConvertError naming a field that does not convert.
    QString DataLogSettingsWords() const;

    // The checks of the line's groups on Encoder's image: what an imported file must pass
    // before the image takes it.
    static void EncodeKelvonFileFields(const TRegisterEncoder &Encoder, int Model);

private:
    TFormKelvonForm &Form();
    const TFormKelvonForm &Form() const;
    // The block's words from the image, with the password and address words given.
    QVector<quint16> EncodeBlock(const TSettingsBlock &Block, quint16 Password = 0,
                                 quint16 Address = 0) const;
    QVector<quint16> GeneralWords(const TSettingsBlock &Block, int &Address) const;
    void QueueGeneral(const TSettingsBlock &Block, int FirstWrite, const QVector<quint16> &Words,
                      int Address);
    void QueueBlock(const TSettingsBlock &Block, const QVector<quint16> &Words);
};
