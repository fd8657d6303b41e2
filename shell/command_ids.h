// Command ids of the "K!" popup.
#pragma once

// These names and values also stand in resources/resource_ids.h. A source file can include only
// one of the two headers, since the compiler rejects a second definition of the same constant.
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
