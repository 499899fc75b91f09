#pragma once
// The takebooth program: reads the shared configuration (system.ini, player.ini) of the data
// folder it shares with Linkdesk, opens the configured microphone with the microphone effects
// chain and shows the recorder's window. Returns the exit code.
//
// Command line: "-linkdesk" (started by Linkdesk: after Keep the take's path goes to standard
// output as one line and the program ends); "--record-seconds N" records N seconds at once and
// then, with "--keep", keeps the take and prints its path, else discards it, and ends (for
// scripts and tests; messages go to standard error instead of message boxes). A failure, even
// one after which a salvaged take was kept and printed, gives exit code 1. Only the window offers
// the takes that a crash or kill left behind.

namespace linkdesk {

int RunTakeBooth(int argc, char** argv);

}  // namespace linkdesk
