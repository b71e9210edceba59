// tmplgen: builds the logging templates of the program from their header definitions.
//   tmplgen <definition.txt>... <output folder>
#include "TemplateDefinition.h"
#include "TemplateWriter.h"
#include "platform/EWorkbookError.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

// The last argument is the output folder, those before it are definitions, handled in order. The
// first failure ends the run with 1, so later definitions are not built while templates written
// earlier remain; wrong usage gives 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program's own name, so two arguments are the least: one definition and the folder.
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tmplgen <definition.txt>... <output folder>\n");
        return 2;
    }
    try {
        for (const QString &definition : args.mid(0, args.size() - 1))
            TTemplateWriter::write(TTemplateDefinition::read(definition), args.last());
    } catch (const EWorkbookError &e) {
        std::fprintf(stderr, "tmplgen: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tmplgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
