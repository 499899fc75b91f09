// Linkdesk: the live playlist of a remote station automation server.
#include "app/Program.h"

int main(int argc, char** argv) { return linkdesk::RunLinkdesk(argc, argv); }
