/*
 * Routes SIGINT and SIGTERM to a handler that records the signal's number and requests a quit,
 * until Uninstall restores the defaults.
 */
#include "engine/platform/QuitSignals.h"

#include <csignal>

#include "engine/platform/Application.h"

namespace sf {
namespace {

volatile std::sig_atomic_t lastSignal = 0;

void OnQuitSignal(int signal) {
    lastSignal = signal;
    Application::Quit();
}

void Handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void QuitSignals::Install() {
    // Cleared before the handlers go in, so a signal that arrives during installation is not
    // wiped.
    lastSignal = 0;
    // One-shot: a second Ctrl-C kills a run that hangs while it winds down.
    for (const int signal : {SIGINT, SIGTERM})
        Handle(signal, OnQuitSignal, SA_RESETHAND);
}

void QuitSignals::Uninstall() {
    for (const int signal : {SIGINT, SIGTERM})
        Handle(signal, SIG_DFL, 0);
}

// Uninstall leaves the number in place, so it can still be read afterwards.
int QuitSignals::received() noexcept { return lastSignal; }

} // namespace sf
