// The help text shown for WinHelp: HTML with an anchor for the index ("index") and one per
// context number ("context-2", "context-95").
#pragma once

const char* HelpHtml();
