// The input script of whole-program runs: one command a line, run whenever the program waits for input.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The commands (see the README):
//   tap X Y | down X Y | move X Y | up X Y   stylus on the landscape picture
//   key NAME                                 press and release a key (ENTER, ESC, UP, A, 7, F1, ...)
//   text "..."                               characters (UTF-8; \" and \\ escape)
//   ticks N                                  let N milliseconds of virtual time pass
//   answer BUTTON                            the next message box's answer (OK CANCEL RETRY YES NO)
//   select ROW                               the row of the running dialog's list box
//   press ID                                 a button of the running dialog (OK, CANCEL or a number)
//   shot FILE.png                            the picture as the device is held
//   quit                                     end the program
// Blank lines and lines starting with '#' are skipped. When the script ends, the program ends.
// A message box with no answer queued waits while the next commands run, until one answers it; once
// the script has ended a box takes its cancel button.
struct ScriptCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a whole script; on a bad line returns false with "line N: what" in `error`.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Virtual-key code of a key name, or 0.
unsigned int virtualKeyByName(const std::string& name);

// Loads a script file and makes it the headless device's input; false with `error` when it
// cannot be read or parsed.
bool runScriptFile(const std::string& path, std::string& error);
// The same from text (tests).
bool runScriptText(const std::string& text, std::string& error);

} // namespace platform
