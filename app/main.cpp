// vxclient: process entry. The Director and the first screen are wired in as the engine grows.
int main() { return 0; }
