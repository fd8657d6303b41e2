// Writing the converted tables as the store file of the current directory.
#pragma once

// Sets the defaults of a new store and writes the tables to KELVANTO.STP in dir. The file is
// written in full to a file of this run's own beside the old one and then takes its place, so
// a failure leaves the old file as it was, and runs at once in one directory never share a
// file. 1 when the file was written, 0 when not.
int WriteConvertedStore(const char* dir);
