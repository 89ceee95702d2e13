#pragma once
// Hands a link (a help page, a "mailto:" link) to the desktop so that a
// failure comes back. Qt reports success as soon as the desktop's opener has
// started, even when that opener then finds no program for the link; where
// the desktop's opener is "xdg-open" it is run here and its exit status
// waited for (without blocking), elsewhere Qt's own answer counts.
#include <QUrl>
#include <functional>

// failed runs when nothing could open the link: at once when no opener could
// be started, or later, when the opener ends reporting a failure.
void OpenWithDesktop(const QUrl& url, const std::function<void()>& failed);
