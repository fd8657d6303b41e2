// What a program start reports: the codes 0..32 of the DOS errors a failure stands for, or a
// value above 32 for the started instance.
#pragma once

#include "platform/win/types.h"

namespace host {

// Start failures, by the numbers of the DOS errors they stand for.
constexpr UINT OutOfMemory = 0;
constexpr UINT FileNotFound = 2;
constexpr UINT PathNotFound = 3;
constexpr UINT TooManyOpenFiles = 4;
constexpr UINT AccessDenied = 5;
constexpr UINT InsufficientMemory = 8;
constexpr UINT InvalidFormat = 11;
constexpr UINT InvalidLibrary = 20;
constexpr UINT GeneralFailure = 31;
constexpr UINT SharingViolation = 32;

// Success codes stand for the started instance: 33 and up, within 16 bits.
constexpr UINT FirstInstanceCode = 33;
constexpr UINT InstanceCodes = 0x7FDF;

// The start failure an errno value stands for.
UINT CodeOfErrno(int error);

}  // namespace host
