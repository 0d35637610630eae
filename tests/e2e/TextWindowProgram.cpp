#include "TextWindowProgram.h"

#include "Arrival.h"
#include "WaitUntil.h"
#include "X11Session.h"

TextWindowProgram TextWindowProgram::start(X11Session& session, const QString& name, const QStringList& options)
{
    TextWindowProgram text{{}, session.filePath(name + ".text"), session.filePath(name + ".keys")};
    QProcess& program =
        session.start(QStringLiteral(VANTREL_TEXT_WINDOW), QStringList{text.textPath, text.keysPath} + options);
    text.pid = program.processId();
    waitUntil([&] { return program.canReadLine(); }, 15000);
    text.window = QString::fromLatin1(program.readLine().trimmed());
    return text;
}

QByteArray TextWindowProgram::received() const
{
    return contentsOf(textPath);
}

QByteArray TextWindowProgram::controlKeys() const
{
    return contentsOf(keysPath);
}
