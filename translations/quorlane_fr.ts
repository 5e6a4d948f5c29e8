<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A launcher for programs and documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© 2026 The Quorlane developers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddItemToShell</name>
    <message>
        <source>The desktop menu cannot take [ ] ( ) , or &quot; in the group, the description, the program, the parameters, the working directory or the icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item&apos;s texts are too long for the desktop menu&apos;s command.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthenticateDialog</name>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password cannot be checked: %s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthorizationDialog</name>
    <message>
        <source>Password Check On Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowseFile</name>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use &quot;%s&quot;

%s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangeIconDialog</name>
    <message>
        <source>&amp;File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Current Icon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter icon file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No icon in this module

%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds no icon that can be shown; choose another.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyFromShellDialog</name>
    <message>
        <source>&amp;Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Item:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Item from Shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyToShellDialog</name>
    <message>
        <source>Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Item to Shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Shell Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy item to Shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item to Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateGroupDialog</name>
    <message>
        <source>&amp;Group Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a Group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a Group name of one word, without /, \, : or %

The group is kept with the other groups under that name, and its item opens it by that name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupDescriptionDialog</name>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupFile</name>
    <message>
        <source>Unable to create program item #%d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create program items #%d to #%d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This group lists %d items; only the first %d are shown. The others stay in the group file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a group file that can be written (a folder, a pipe or a device, or far too large)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a name or a value holds a line break or a bracket, which a group file cannot keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its name has a line break, which a group file cannot keep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the group %s in %s: %s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupReload</name>
    <message>
        <source>Another program changed the group file %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload it, and lose the changes made in this window?
No keeps this window&apos;s version; it is saved when the window closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep its version, and lose the changes made in this window?
No saves this window&apos;s version over it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupWindow</name>
    <message>
        <source>&amp;Item	Ins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy from Shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open	Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...	Alt+Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy to Shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stay in &amp;Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On &amp;Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Authorization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents	F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Ins to add an item, or drop files here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type a word, or choose one from the list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topic not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” has no topic for this part of the program (topic number %2).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%3&quot;&gt;Show the contents&lt;/a&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” could not be found.&lt;/p&gt;&lt;p&gt;These folders were searched:&lt;/p&gt;&lt;ul&gt;%2&lt;/ul&gt;&lt;p&gt;Reinstalling the program puts its help files back.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” is damaged and cannot be shown.&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemCommands</name>
    <message>
        <source>Another program changed the group file meanwhile; the window now shows its version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a file on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its name is longer than this system allows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;

%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s of the dropped files did not become items:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %s more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete item &quot;%s&quot; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete item &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to change item &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialog</name>
    <message>
        <source>&amp;Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Item Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its directory does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file may not be read or run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is damaged or of a kind that cannot be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program is set to open files of this kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Program Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter item file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no association for %s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemTable</name>
    <message>
        <source>Too many items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWindow</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>No application is set to open this kind of file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application is set to open this kind of file (%s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s (%s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The working directory does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The working directory %s does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program %s was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not allowed to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %s is not allowed to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop entry cannot be read or does not name a program to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop entry %s cannot be read or does not name a program to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program could not start: %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item to run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open %s
%s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: qorn [--help | --version] [GROUP]
Opens the group GROUP (a name, or the path of its .qrn file) in a window of
its own; without GROUP, the group Qorn.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qorn: unknown option %s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewGroupCommand</name>
    <message>
        <source>Unable to create group

%s is the group of this window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create group
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>qorn: cannot load libsodium, so passwords can be neither set nor checked: %s
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qorn: libsodium lacks a function, so passwords can be neither set nor checked: %s
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qorn: libsodium did not start, so passwords can be neither set nor checked
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password library libsodium could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>O&amp;ld:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verify:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The old password cannot be checked: %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new password cannot be set: %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramItem</name>
    <message>
        <source>Out of Memory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The password of the group %s stays in %s as it was typed, readable to anyone who can read the file: %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there was not enough memory to turn it into a digest</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellGroups</name>
    <message>
        <source>dde connect error %X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dde create handle error %X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dde execute error %X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dde error %X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer: it is not installed, could not start or is not responding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second; it may still add the item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu did not take the item: its program, document or folder must exist (a program as a full path, or a name found on PATH or in the working directory), a desktop entry or document takes no parameters, its working directory must be a full path, and the menu&apos;s folder of entries must be writable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu has no such group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) ended before it answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop menu&apos;s reply is too large, or memory ran out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no session bus to reach the desktop menu over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exchange with the desktop menu failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dde error %u</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Cannot open the group %s: a program that is not Quorlane has taken its name on the session bus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the group %s: it is open in a program that does not respond.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qorn: the group path is longer than %d bytes
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
