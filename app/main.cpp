/*
 * Passes the arguments and standard streams to RunProgram and returns its result.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) { return gatehold::app::RunProgram(argc, argv, std::cout, std::cerr); }
