/*
 * Supplies the whole help as a single HTML page held in the program itself, so no help file has to
 * be read. Links inside the page and the callers' context numbers both lead to named anchors,
 * which makes the anchor names part of the interface. The page also describes commands, keys and
 * labels that are defined elsewhere, such as the K! popup's entries and the Shift and Ctrl choices
 * of ChooseItemWithKey, and has to be kept in step with them by hand.
 */
#include "platform/win/resources.h"

// Returns a string literal, which lasts for the whole run; the caller must neither free nor change
// it.
const char* HelpHtml() {
  // In a raw string the quotes of the attributes need no escapes, and every line break up to the
  // closing delimiter is part of the page. A C++ comment placed inside would be shown as text. An
  // anchor such as context-95 is also the target of a link in the list at the top, so renaming it
  // means changing both places.
  return R"html(<html><head><title>Kelvanto! Help</title></head><body>
<a name="index"></a>
<h2>Kelvanto! Help</h2>
<p>Kelvanto! is a launcher bar across the top or the bottom of the screen. The first menu,
<b>K!</b>, holds the program's own commands; behind it stand your menus, each holding the
programs you placed there. Choose a program from a menu to start it.</p>
<ul>
<li><a href="#menus">Menus and items</a></li>
<li><a href="#commands">The K! commands</a></li>
<li><a href="#context-95">Defining an item</a></li>
<li><a href="#context-2">Setup</a></li>
<li><a href="#files">Where your settings live</a></li>
</ul>

<a name="menus"></a>
<h3>Menus and items</h3>
<p>Choose an item to start its program with its own command line, work path and window state.
Hold <b>Shift</b> while choosing an item to delete it; hold <b>Ctrl</b> to edit it. Drop a file
on a menu title to add it to that menu.</p>

<a name="commands"></a>
<h3>The K! commands</h3>
<dl>
<dt><b>Add Item</b>, <b>Add Menu</b>, <b>Edit Menu</b>, <b>Delete Menu</b></dt>
<dd>Change your menus and the programs in them.</dd>
<dt><b>Setup Kelvanto!</b></dt><dd>Gauges, colours and the sorting of items.</dd>
<dt><b>Set Startup</b></dt><dd>The programs started when Kelvanto! is the first program of
the session.</dd>
<dt><b>Stay On Top</b></dt><dd>Keeps the bar above other windows.</dd>
<dt><b>Menu At Bottom</b> / <b>Menu At Top</b></dt><dd>Moves the bar to the other edge.</dd>
<dt><b>Run Program</b></dt><dd>Starts a program file of your choice.</dd>
<dt><b>InfoBar Off</b> / <b>InfoBar On</b></dt><dd>Hides or shows the strip of clock, date and
gauges.</dd>
<dt><b>Exit</b></dt><dd>Ends the session, restarts it, reboots the computer, or closes
Kelvanto!.</dd>
</dl>

<a name="context-95"></a>
<h3>Defining an item</h3>
<p>An item has a name, shown in its menu; a command line, the program first and its arguments
after it; a work path, the directory made current before the program starts; and a window
state: normal, maximized or minimized.</p>

<a name="context-2"></a>
<h3>Setup</h3>
<p>Choose what each gauge of the InfoBar shows, how numbers are shown, the warning point, and
whether items are kept sorted by name. Each gauge shows how much of something is still free:</p>
<dl>
<dt><b>GDI</b></dt><dd>the X server's room for programs: the share of its client connections
not in use (a full server starts no new program's window). Where the server cannot tell, the
share of the system's file-handle table that is free, if that table has a limit; otherwise the
gauge shows no figure.</dd>
<dt><b>User</b></dt><dd>the share of the system's process and thread table that is free.</dd>
<dt><b>Mem</b></dt><dd>the memory available to programs, as a share of memory and swap
together.</dd>
<dt><b>C:</b> to <b>Z:</b></dt><dd>the space left on the drive, in Mb (millions of bytes) or as
a share.</dd>
</dl>
<p>A gauge that shows only its name has no figure: right after the start, or when its drive is
not mapped or cannot be measured. A drive that is slow to answer keeps its last figure.</p>

<a name="files"></a>
<h3>Where your settings live</h3>
<p>Menus, items and settings are kept in the file KELVANTO.STP beside the program, rewritten
after every change. The converter kvconv turns the settings of the previous version,
KELVANTO.INI, into such a file.</p>
</body></html>
)html";
}
