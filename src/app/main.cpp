#include "platform/WidgetPrompt.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/frmPassword.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvexan"));
    QApplication::setOrganizationName(QStringLiteral("Norvane"));

    WidgetPrompt prompts;
    prompts.setPasswordBox(&TFormPassword::Ask);
    Prompt::setResponder(&prompts);
    RegisterVarnikFamily();

    QMainWindow window;
    window.setObjectName(QStringLiteral("FormZorletta"));
    window.setWindowTitle(QStringLiteral("Tolvexan"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
