// takebooth: records voice tracks with the presenter's microphone and effects chain.
#include "recorder/ui/TakeBoothProgram.h"

int main(int argc, char** argv) { return linkdesk::RunTakeBooth(argc, argv); }
