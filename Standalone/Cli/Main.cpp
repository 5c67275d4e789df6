/*
 * Hands every argument after the program name to the command-line dispatcher.
 */
#include "Cli/Subcommand.h"

#include <iostream>
#include <vector>

int main(int ArgC, char** ArgV)
{
	const std::vector<const char*> Args(ArgV + 1, ArgV + ArgC);
	return Orvix::Cli::RunCommandLine(Args, std::cout, std::cerr);
}
