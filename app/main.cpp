/*
 * Passes the arguments to vem::vem, whose result becomes the exit status.
 */
#include "app/vem.h"

int main(int argc, char** argv) { return vem::vem(argc, argv); }
