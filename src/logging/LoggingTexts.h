#pragma once

#include <QString>

// The message that refuses a logging load the connection cannot carry.
QString LogBudgetMessage(const QString &ConnectionName);

// The warning shown when logging into workbooks starts: log workbooks are opened from the
// spreadsheet application, not by double-clicking them, while logging runs.
QString LogExcelWarning();

// The text of the error being handled; call only inside a catch block.
QString CurrentErrorText();
