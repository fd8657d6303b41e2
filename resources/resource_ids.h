// The ids of kvmain's resources, each named once: the commands of the "K!" popup, the controls
// of every dialog template, the InfoBar's slot controls and the numbers of the string table.
// The templates, the string table, the procedures and the tests all use these names.
#pragma once

// ---- commands of KELVANTOMENU ("K!") ----
constexpr unsigned IDM_STAYONTOP = 2101;
constexpr unsigned IDM_MENUATBOTTOM = 2104;
constexpr unsigned IDM_INFOBAR = 2105;
constexpr unsigned IDM_EXITWINDOWS = 2106;
constexpr unsigned IDM_EXIT = 2107;
constexpr unsigned IDM_RESTARTWINDOWS = 2108;
constexpr unsigned IDM_REBOOT = 2109;
constexpr unsigned IDM_SETUP = 2110;
constexpr unsigned IDM_RUNPROGRAM = 2201;
constexpr unsigned IDM_ABOUT = 2203;
constexpr unsigned IDM_ADDITEM = 2204;
constexpr unsigned IDM_ADDMENU = 2207;
constexpr unsigned IDM_DELETEMENU = 2208;
constexpr unsigned IDM_EDITMENU = 2211;
constexpr unsigned IDM_SETSTARTUP = 2212;
constexpr unsigned IDM_HELP = 2213;

// ---- messages of the bar's own ----
// Sent to the bar once the application folders changed and were quiet since (WM_USER + 1).
constexpr unsigned WM_INSTALLSCHANGED = 0x0400 + 1;

// ---- controls of the dialog templates, one set per dialog ----
namespace item_ids {  // ADDITEM1
constexpr int IdName = 112;
constexpr int IdOk = 113;
constexpr int IdCancel = 114;
constexpr int IdProgram = 115;
constexpr int IdMenu = 116;
constexpr int IdWorkPath = 117;
constexpr int IdHelp = 118;
constexpr int IdProgramLabel = 119;
constexpr int IdWorkPathLabel = 120;
constexpr int IdBrowse = 121;
constexpr int IdNormal = 1006;
constexpr int IdMaximized = 1007;
constexpr int IdMinimized = 1008;
}  // namespace item_ids

namespace menu_ids {  // ADDMENU, DELMENU, RENMENU
constexpr int IdOk = 101;
constexpr int IdCancel = 102;
constexpr int IdList = 103;     // DELMENU, RENMENU
constexpr int IdName = 103;     // ADDMENU
constexpr int IdNewName = 104;  // RENMENU
}  // namespace menu_ids

namespace startup_ids {  // SETSTARTUP
constexpr int IdList = 101;
constexpr int IdSave = 102;
constexpr int IdCommand = 103;
constexpr int IdDelete = 104;
constexpr int IdCancel = 105;
constexpr int IdAdd = 106;
constexpr int IdMinimized = 1027;
constexpr int IdNormal = 1028;
constexpr int IdBrowse = 1029;
}  // namespace startup_ids

namespace about_ids {  // ABOUT_KV
constexpr int IdOk = 100;
constexpr int IdDate = 103;
constexpr int IdVersion = 104;
constexpr int IdFrame = 105;
constexpr int IdItemCount = 1033;
}  // namespace about_ids

namespace infobar_ids {  // DBAR: slot i of the settings is control IdTime + i
constexpr int IdTime = 1007;
constexpr int IdDate = 1008;
constexpr int IdGauge1 = 1009;
constexpr int IdGauge2 = 1010;
constexpr int IdGauge3 = 1011;
constexpr int IdGauge4 = 1012;
constexpr int IdGauge5 = 1013;
constexpr int IdGauge6 = 1014;
static_assert(IdGauge6 == IdTime + 7, "the slot controls follow each other");
}  // namespace infobar_ids

namespace setup_ids {  // SETUP_KV
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdHelp = 3;
constexpr int IdSort = 1009;
constexpr int IdTypeList = 1012;
constexpr int IdWindowList = 1017;
constexpr int IdMb = 1022;
constexpr int IdPercent = 1023;
constexpr int IdWarning = 1024;
constexpr int IdWarningUnit = 1025;
constexpr int IdGreen = 1026;
constexpr int IdBlue = 1027;
}  // namespace setup_ids

// ---- the string table ----
namespace string_ids {
constexpr unsigned TenStartupCommandsMaximum = 1;
constexpr unsigned AlreadyRunning = 2;
constexpr unsigned EndSessionQuestion = 5;
constexpr unsigned MenuAtBottom = 6;
constexpr unsigned MenuAtTop = 7;
// Start failures by code; a text of two or three lines is loaded line by line.
constexpr unsigned OutOfMemory = 8;
constexpr unsigned FileNotFound = 9;
constexpr unsigned PathNotFound = 10;
constexpr unsigned DynamicLink = 11;
constexpr unsigned SeparateData1 = 12;
constexpr unsigned SeparateData2 = 13;
constexpr unsigned WindowsVersion = 14;
constexpr unsigned InvalidExe = 15;
constexpr unsigned Os2Program = 16;
constexpr unsigned UnknownExe = 17;
constexpr unsigned EarlierVersion1 = 18;
constexpr unsigned EarlierVersion2 = 19;
constexpr unsigned SecondInstance1 = 20;
constexpr unsigned SecondInstance2 = 21;
constexpr unsigned LargeFrameEms1 = 22;
constexpr unsigned LargeFrameEms2 = 23;
constexpr unsigned LargeFrameEms3 = 24;
constexpr unsigned ProtectedMode1 = 25;
constexpr unsigned ProtectedMode2 = 26;
constexpr unsigned FailureCode = 27;
constexpr unsigned StartFailureCaption = 28;
constexpr unsigned MenusExceeded = 29;
constexpr unsigned PlaceItemQuestion = 30;
constexpr unsigned ItemsExceeded = 31;
constexpr unsigned DeleteItemQuestion = 32;
constexpr unsigned InfoBarOn = 36;
constexpr unsigned InfoBarOff = 37;
constexpr unsigned RestartQuestion = 38;
constexpr unsigned RebootQuestion = 39;
constexpr unsigned ExitQuestion = 40;
constexpr unsigned ChangesNotSaved = 41;
constexpr unsigned ProgramDirWithoutDosName = 42;
constexpr unsigned OnNoDrive = 43;
constexpr unsigned NameTooLong = 44;
constexpr unsigned DataDirUnusable = 45;
constexpr unsigned DoesNotExist = 46;
constexpr unsigned MayNotBeWritten = 47;
constexpr unsigned HasNoDosName = 48;
constexpr unsigned DroppedPathTooLong = 50;
constexpr unsigned ProgramTooLong = 51;
constexpr unsigned WorkPathTooLong = 52;
constexpr unsigned MenusChangedElsewhere = 53;
constexpr unsigned DroppedPathHasQuote = 54;
}  // namespace string_ids
