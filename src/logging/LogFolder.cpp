/*
 * Makes a log folder and its missing parents, and turns a failure into an ELogFileError with the
 * system's reason; a folder that already exists is no error.
 */
#include "logging/LogFolder.h"

#include "logging/ELogFileError.h"

#include <QFile>

#include <filesystem>
#include <system_error>

void CreateLogFolder(const QString &Folder)
{
    std::error_code Error;
    const std::filesystem::path Path(QFile::encodeName(Folder).toStdString());
    std::filesystem::create_directories(Path, Error);
    if (Error || !std::filesystem::is_directory(Path, Error))
        throw ELogFileError(QStringLiteral("Cannot create folder \"%1\". %2")
                                .arg(Folder, QString::fromLocal8Bit(Error.message().c_str())));
}
