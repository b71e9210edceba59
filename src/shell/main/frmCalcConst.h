#pragma once

#include <QDialog>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The "Calculate Pulse Constant" tool: a meter's energy pulse-output constants from its primary
// maximum power, PT and CT ratios and pulse timing, and a converter between the secondary
// constant (pulses per kWh) and the primary one (kWh per pulse). Created once by the main
// window and shown without being modal; the fields keep their values between showings.
class TFormCalcConst : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCalcConst(QWidget *parent = nullptr);

    // Inputs.
    QLineEdit *EditPrimaryPower;
    QGroupBox *GroupRatio;
    QLineEdit *EditPT1;
    QLineEdit *EditPT2;
    QLineEdit *EditCT1;
    QLineEdit *EditCT2;
    QLineEdit *EditPulseWidth;
    QLineEdit *EditMinInterval;
    QPushButton *ButtonCalcConst;
    // Results.
    QLineEdit *EditSecondaryPower;
    QLineEdit *EditSecondaryMax;
    QLineEdit *EditSecondaryMin;
    QLineEdit *EditPrimaryMax;
    QLineEdit *EditPrimaryMin;
    // Converter.
    QLineEdit *EditSecondaryConst;
    QLineEdit *EditPrimaryConst;
    QPushButton *ButtonUpdate;

    // The converter field the user left last: 0 none, 1 the primary, 2 the secondary.
    int LastEdited = 0;

    void ButtonCalcConstClick();
    void ButtonUpdateClick();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QLineEdit *AddField(QGridLayout *Grid, const char *Name, const QString &Caption,
                        const QString &Unit, const QString &Initial, bool ReadOnly = false);
    QWidget *BuildInputs();
    QWidget *BuildResults();
    QWidget *BuildConverter();
    double Ratio() const;
};
