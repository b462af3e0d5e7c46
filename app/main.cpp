// vxclient: the process entry (app/client/ClientMain).
#include "app/client/ClientMain.h"

int main(int argc, char** argv) { return vxapp::runClient(argc, argv); }
