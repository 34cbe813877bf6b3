#pragma once
// ShellExecuteA: hands a document or an address to the desktop, which opens it with the user's
// chosen program, as the platform's shell does.
//
// Contract:
// - Texts are 8-bit (UTF-8), zero-terminated, and may be null.
// - verb: null or "open" (letter case ignored, as the platform's verbs). Any other verb returns
//   SE_ERR_NOASSOC and nothing is started.
// - file: the document or address, handed to the desktop's opener (xdg-open, see opener.h) as its
//   one argument, unchanged, started directly and never through a shell: no character of it can
//   change what runs. A name that starts with '-' is passed as "./" + name, so that the opener
//   cannot take it for an option. A null or empty file returns SE_ERR_FNF.
// - directory: when not null nor empty, the folder the opener runs in (a relative file name is
//   found there); one that is not a folder returns SE_ERR_PNF and nothing is started.
// - owner, parameters and showCommand are accepted and not used: the desktop's opener takes one
//   document and no parameters, and its program places its own window. With parameters, the file
//   is still opened, alone.
// - Returns above 32 on success (kShellExecuteDone) and 32 or less on failure, as the platform:
//   opener exit 2 (no such file)          -> SE_ERR_FNF (2)
//   opener exit 3 (no program for it),
//   opener not installed or not runnable  -> SE_ERR_NOASSOC (31)
//   opener exit 5 (no permission), opener
//   not executable                        -> SE_ERR_ACCESSDENIED (5)
//   opener exit 1, 4 (the action failed),
//   any other status, or killed           -> SE_ERR_DDEFAIL (29)
//   no memory or process for the opener   -> 0
// - It waits for the opener's exit status at most kHandOverSeconds. An opener still running then
//   (some run the document's program in the foreground) counts as handed over; it is reaped,
//   without blocking, at the next call and when the program ends, never left a zombie by this
//   layer. No signal handler is installed. Calls from several threads are safe.

#include <cstdint>
#include <functional>

namespace shell {

using WindowHandle = std::uintptr_t;

inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

inline constexpr std::uintptr_t SE_ERR_FNF = 2;
inline constexpr std::uintptr_t SE_ERR_PNF = 3;
inline constexpr std::uintptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr std::uintptr_t SE_ERR_DDEFAIL = 29;
inline constexpr std::uintptr_t SE_ERR_NOASSOC = 31;
inline constexpr std::uintptr_t kShellExecuteDone = 42;

inline constexpr int kHandOverSeconds = 3;

std::uintptr_t ShellExecuteA(WindowHandle owner, const char* verb, const char* file, const char* parameters,
                             const char* directory, int showCommand);

// Test seam: while set, ShellExecuteA only calls this with its arguments and returns what it
// returns; an empty function puts the real one back.
using ShellExecuteFunction =
    std::function<std::uintptr_t(WindowHandle, const char*, const char*, const char*, const char*, int)>;
void SetShellExecuteForTesting(ShellExecuteFunction replacement);

}  // namespace shell
