#pragma once

#include <QByteArray>
#include <QString>

// A save of `path` killed at the worst moment for what it leaves behind: its new file already has
// a name of its own, which has not yet taken the target's place. The save runs in a child process
// that is killed there; false when the child ended any other way.
bool killSaveBeforeItTakesThePlace(const QString& path, const QByteArray& bytes);
