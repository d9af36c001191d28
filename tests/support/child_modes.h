#pragma once

namespace testsupport {

/// Registers a way to run a test program as a child of its own tests: when the program's first
/// argument is `flag`, the shared main runs `body` instead of the tests, before any application
/// object exists, and ends with its result. Call it to initialise a namespace-scope constant.
bool RegisterChildMode(const char* flag, int (*body)(int argc, char** argv));

/// Runs the child mode the first argument names; returns -1 when it names none.
int RunChildMode(int argc, char** argv);

}  // namespace testsupport
