// The control ids of the editing dialogs' templates, one set per dialog.
#pragma once

namespace item_ids {  // ADDITEM1
constexpr int IdName = 112;
constexpr int IdOk = 113;
constexpr int IdCancel = 114;
constexpr int IdProgram = 115;
constexpr int IdMenu = 116;
constexpr int IdWorkPath = 117;
constexpr int IdHelp = 118;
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
