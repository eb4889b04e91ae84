#pragma once

// SIGTERM, SIGINT, SIGHUP and SIGQUIT end a run the way closing the window does: the loop stops
// after its frame and the session's quit saves the progress. A logout, a closed terminal and
// Ctrl+\ lose no more than a kill or Ctrl+C does. A hang-up ignored at start (nohup) stays ignored.
void CatchQuitSignals();

// One of those signals arrived since CatchQuitSignals.
bool QuitSignalled();

// The first of those signals to arrive since CatchQuitSignals ("SIGHUP"); null while none has.
const char* QuitSignalName();
