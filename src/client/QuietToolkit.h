#pragma once

// The runs without windows (a report for a scheduled job, storing the password) say what came of
// them in one line of their own, or nothing when all went well: the job's runner mails whatever
// the program writes. The toolkit's own warnings would add lines to it: they speak of what such a
// run does not use (a runtime folder for a display) or repeat a failure the run tells itself.
// Drops them; critical and fatal messages still reach standard error.
void KeepToolkitQuiet();
