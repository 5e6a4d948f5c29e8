<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>A launcher for programs and documents</source>
        <translation>Ein Starter für Programme und Dokumente</translation>
    </message>
    <message>
        <source>© 2026 The Quorlane developers</source>
        <translation>© 2026 Die Quorlane-Entwickler</translation>
    </message>
</context>
<context>
    <name>AddItemToShell</name>
    <message>
        <source>The desktop menu cannot take [ ] ( ) , or &quot; in the group, the description, the program, the parameters, the working directory or the icon.</source>
        <translation>Das Desktop-Menü kann [ ] ( ) , und &quot; weder in der Gruppe noch in Beschreibung, Programm, Parametern, Arbeitsordner oder Symbol aufnehmen.</translation>
    </message>
    <message>
        <source>The item&apos;s texts are too long for the desktop menu&apos;s command.</source>
        <translation>Die Texte des Objekts sind zu lang für den Befehl des Desktop-Menüs.</translation>
    </message>
</context>
<context>
    <name>AuthenticateDialog</name>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Password incorrect</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>The password cannot be checked: %s.</source>
        <translation>Das Passwort kann nicht geprüft werden: %s.</translation>
    </message>
</context>
<context>
    <name>AuthorizationDialog</name>
    <message>
        <source>Password Check On Item</source>
        <translation>Passwort verlangen beim</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Property Modification</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Password...</source>
        <translation>&amp;Passwort...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Berechtigung</translation>
    </message>
</context>
<context>
    <name>BrowseFile</name>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Unable to use &quot;%s&quot;

%s</source>
        <translation>„%s“ kann nicht verwendet werden.

%s</translation>
    </message>
</context>
<context>
    <name>ChangeIconDialog</name>
    <message>
        <source>&amp;File Name:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Current Icon:</source>
        <translation>&amp;Aktuelles Symbol:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Symbol ändern</translation>
    </message>
    <message>
        <source>Please enter icon file name</source>
        <translation>Bitte geben Sie den Namen der Symboldatei ein.</translation>
    </message>
    <message>
        <source>No icon in this module

%s</source>
        <translation>Diese Datei enthält kein Symbol.

%s</translation>
    </message>
    <message>
        <source>The file holds no icon that can be shown; choose another.</source>
        <translation>Die Datei enthält kein Symbol, das angezeigt werden kann. Wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>Icon %s</source>
        <translation>Symbol %s</translation>
    </message>
</context>
<context>
    <name>CopyFromShellDialog</name>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Gruppe:</translation>
    </message>
    <message>
        <source>&amp;Item:</source>
        <translation>&amp;Objekt:</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Copy Item from Shell</source>
        <translation>Objekt aus der Shell kopieren</translation>
    </message>
    <message>
        <source>Please select an item</source>
        <translation>Bitte wählen Sie ein Objekt aus.</translation>
    </message>
    <message>
        <source>Unable to create item</source>
        <translation>Das Objekt kann nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>CopyToShellDialog</name>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation>&amp;Programm:</translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation>Pa&amp;rameter:</translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation>&amp;Arbeitsordner:</translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation>&amp;Minimiert starten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Copy Item to Shell</source>
        <translation>Objekt in die Shell kopieren</translation>
    </message>
    <message>
        <source>Select a Shell Group</source>
        <translation>Wählen Sie eine Gruppe der Shell.</translation>
    </message>
    <message>
        <source>Unable to copy item to Shell</source>
        <translation>Das Objekt kann nicht in die Shell kopiert werden.</translation>
    </message>
    <message>
        <source>No item to Copy</source>
        <translation>Kein Objekt zum Kopieren</translation>
    </message>
</context>
<context>
    <name>CreateGroupDialog</name>
    <message>
        <source>&amp;Group Name:</source>
        <translation>&amp;Gruppe:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Gruppe erstellen</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>qorn: cannot load GIO, so file types are unknown: %s
</source>
        <translation>qorn: GIO kann nicht geladen werden, daher sind Dateitypen unbekannt: %s
</translation>
    </message>
    <message>
        <source>qorn: the GIO library lacks a function, so file types are unknown: %s
</source>
        <translation>qorn: der GIO-Bibliothek fehlt eine Funktion, daher sind Dateitypen unbekannt: %s
</translation>
    </message>
</context>
<context>
    <name>GroupDescriptionDialog</name>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation>Gruppenbeschreibung</translation>
    </message>
</context>
<context>
    <name>GroupFile</name>
    <message>
        <source>Unable to create program item #%d</source>
        <translation>Das Programmobjekt Nr. %d kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to create program items #%d to #%d</source>
        <translation>Die Programmobjekte Nr. %d bis %d können nicht erstellt werden.</translation>
    </message>
    <message>
        <source>This group lists %d items; only the first %d are shown. The others stay in the group file.</source>
        <translation>Diese Gruppe nennt %d Objekte; nur die ersten %d werden angezeigt. Die übrigen bleiben in der Gruppendatei.</translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation>die Datei oder ihr Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>ihr Ordner existiert nicht</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>it is not a group file that can be written (a folder, a pipe or a device, or far too large)</source>
        <translation>sie ist keine beschreibbare Gruppendatei (ein Ordner, eine Pipe, ein Gerät oder viel zu groß)</translation>
    </message>
    <message>
        <source>a name or a value holds a line break or a bracket, which a group file cannot keep</source>
        <translation>ein Name oder Wert enthält einen Zeilenumbruch oder eine Klammer, die eine Gruppendatei nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>Its name has a line break, which a group file cannot keep.</source>
        <translation>Ihr Name enthält einen Zeilenumbruch, den eine Gruppendatei nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Unable to save the group %s in %s: %s.</source>
        <translation>Die Gruppe %s kann nicht in %s gespeichert werden: %s.</translation>
    </message>
    <message>
        <source>its symbolic links lead round in a loop</source>
        <translation>ihre symbolischen Verknüpfungen führen im Kreis</translation>
    </message>
</context>
<context>
    <name>GroupReload</name>
    <message>
        <source>Another program changed the group file %s.</source>
        <translation>Ein anderes Programm hat die Gruppendatei %s geändert.</translation>
    </message>
    <message>
        <source>Keep its version, and lose the changes made in this window?
No saves this window&apos;s version over it.</source>
        <translation>Deren Fassung behalten und die Änderungen in diesem Fenster verwerfen?
Mit „Nein“ wird die Fassung dieses Fensters darüber gespeichert.</translation>
    </message>
    <message>
        <source>every name for a copy beside it is taken</source>
        <translation>jeder Name für eine Kopie daneben ist schon vergeben</translation>
    </message>
    <message>
        <source>The other program&apos;s version could not be kept in %s: %s.

The group file keeps it, and this window now shows it; this window&apos;s own version stays in %s.</source>
        <translation>Die Fassung des anderen Programms konnte nicht in %s aufbewahrt werden: %s.

Die Gruppendatei behält sie, und dieses Fenster zeigt sie jetzt; die eigene Fassung dieses Fensters bleibt in %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version could not be kept beside the file either: %s. The other program&apos;s version is in %s.</source>
        <translation>Auch neben der Datei konnte die Fassung dieses Fensters nicht aufbewahrt werden: %s. Die Fassung des anderen Programms liegt in %s.</translation>
    </message>
    <message>
        <source>The group file keeps the other program&apos;s version, and this window now shows it; this window&apos;s own version is kept in %s.</source>
        <translation>Die Gruppendatei behält die Fassung des anderen Programms, und dieses Fenster zeigt sie jetzt; die eigene Fassung dieses Fensters wird in %s aufbewahrt.</translation>
    </message>
    <message>
        <source>This window&apos;s version could not be kept beside it: %s.</source>
        <translation>Die Fassung dieses Fensters konnte nicht daneben aufbewahrt werden: %s.</translation>
    </message>
    <message>
        <source>Reload it, and lose the changes made in this window?
No keeps this window&apos;s version and saves it over the file.</source>
        <translation>Neu laden und die Änderungen in diesem Fenster verwerfen?
Mit „Nein“ bleibt die Fassung dieses Fensters und wird über die Datei gespeichert.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.

Leave the group file as the other program wrote it?
No saves this window&apos;s version to the group file, and keeps the other program&apos;s in %s instead.</source>
        <translation>Die Fassung dieses Fensters wird daneben in %s aufbewahrt.

Die Gruppendatei so lassen, wie das andere Programm sie geschrieben hat?
Mit „Nein“ wird die Fassung dieses Fensters in der Gruppendatei gespeichert und stattdessen die des anderen Programms in %s aufbewahrt.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.

Reload the group file, to show the other program&apos;s version?
No keeps this window&apos;s version: it is saved to the group file, and the other program&apos;s version to %s instead.</source>
        <translation>Die Fassung dieses Fensters wird daneben in %s aufbewahrt.

Die Gruppendatei neu laden, um die Fassung des anderen Programms zu zeigen?
Mit „Nein“ bleibt die Fassung dieses Fensters: Sie wird in der Gruppendatei gespeichert und stattdessen die des anderen Programms in %s.</translation>
    </message>
    <message>
        <source>This window&apos;s changes could not be kept beside it: %s.</source>
        <translation>Die Änderungen dieses Fensters konnten nicht daneben aufbewahrt werden: %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.</source>
        <translation>Die Fassung dieses Fensters wird daneben in %s aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>GroupSave</name>
    <message>
        <source>The changes stay in this window; closing it tries again to save them.</source>
        <translation>Die Änderungen bleiben in diesem Fenster; beim Schließen wird erneut versucht, sie zu speichern.</translation>
    </message>
    <message>
        <source>The group file %s cannot keep a group: %s.

The group opens empty, and nothing done in it can be saved.</source>
        <translation>Die Gruppendatei %s kann keine Gruppe aufnehmen: %s.

Die Gruppe öffnet sich leer, und nichts, was darin getan wird, kann gespeichert werden.</translation>
    </message>
    <message>
        <source>it may not be read</source>
        <translation>sie darf nicht gelesen werden</translation>
    </message>
    <message>
        <source>When the group %s last ended, another program had changed its file %s while the window held changes of its own. The window&apos;s version was kept beside the file in %s, which opens as a group of its own.</source>
        <translation>Als die Gruppe %s zuletzt endete, hatte ein anderes Programm ihre Datei %s geändert, während das Fenster eigene Änderungen hatte. Die Fassung des Fensters wurde neben der Datei in %s aufbewahrt, die sich als eigene Gruppe öffnen lässt.</translation>
    </message>
</context>
<context>
    <name>GroupWindow</name>
    <message>
        <source>&amp;Item	Ins</source>
        <translation>&amp;Objekt	Ins</translation>
    </message>
    <message>
        <source>&amp;Copy from Shell</source>
        <translation>Aus Shell &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Gruppe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open	Enter</source>
        <translation>Ö&amp;ffnen	Enter</translation>
    </message>
    <message>
        <source>&amp;Properties...	Alt+Enter</source>
        <translation>&amp;Eigenschaften...	Alt+Enter</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>&amp;Löschen	Del</translation>
    </message>
    <message>
        <source>&amp;Copy to Shell</source>
        <translation>In Shell &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Stay in &amp;Front</source>
        <translation>Im &amp;Vordergrund bleiben</translation>
    </message>
    <message>
        <source>Move &amp;Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>On &amp;Use</source>
        <translation>&amp;Nach dem Start</translation>
    </message>
    <message>
        <source>&amp;Authorization</source>
        <translation>&amp;Berechtigung</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>Be&amp;schreibung</translation>
    </message>
    <message>
        <source>&amp;Contents	F1</source>
        <translation>&amp;Inhalt	F1</translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation>&amp;Suche nach Hilfe zu...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>Hilfe &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Press Ins or choose File ▸ New ▸ Item to add an item, or drop files here</source>
        <translation>Drücken Sie Einfg oder wählen Sie Datei ▸ Neu ▸ Objekt, um ein Objekt hinzuzufügen, oder legen Sie hier Dateien ab</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+Q</source>
        <translation>&amp;Beenden	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Ctrl+V</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>%1 names no contents page.</source>
        <translation>%1 nennt keine Inhaltsseite.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>&amp;Type a word, or choose one from the list:</source>
        <translation>Geben Sie ein &amp;Wort ein, oder wählen Sie eines aus der Liste:</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>Topic not found</source>
        <translation>Thema nicht gefunden</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” has no topic for this part of the program (topic number %2).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%3&quot;&gt;Show the contents&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfedatei „%1“ hat kein Thema zu diesem Teil des Programms (Thema Nummer %2).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%3&quot;&gt;Inhalt anzeigen&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation>Hilfe ist nicht verfügbar</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” could not be found.&lt;/p&gt;&lt;p&gt;These folders were searched:&lt;/p&gt;&lt;ul&gt;%2&lt;/ul&gt;&lt;p&gt;Reinstalling the program puts its help files back.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfedatei „%1“ wurde nicht gefunden.&lt;/p&gt;&lt;p&gt;Diese Ordner wurden durchsucht:&lt;/p&gt;&lt;ul&gt;%2&lt;/ul&gt;&lt;p&gt;Eine Neuinstallation des Programms stellt seine Hilfedateien wieder her.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” is damaged and cannot be shown.&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfedatei „%1“ ist beschädigt und kann nicht angezeigt werden.&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No topics found</source>
        <translation>Keine Themen gefunden</translation>
    </message>
</context>
<context>
    <name>Icons</name>
    <message>
        <source>group of programs</source>
        <translation>Gruppe von Programmen</translation>
    </message>
    <message>
        <source>empty window</source>
        <translation>leeres Fenster</translation>
    </message>
    <message>
        <source>document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>text editor</source>
        <translation>Texteditor</translation>
    </message>
    <message>
        <source>web browser</source>
        <translation>Webbrowser</translation>
    </message>
    <message>
        <source>mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>office documents</source>
        <translation>Bürodokumente</translation>
    </message>
    <message>
        <source>calculator</source>
        <translation>Taschenrechner</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>Programmierung</translation>
    </message>
</context>
<context>
    <name>ItemCommands</name>
    <message>
        <source>Another program changed the group file meanwhile; the window now shows its version.</source>
        <translation>Ein anderes Programm hat die Gruppendatei inzwischen geändert; das Fenster zeigt jetzt deren Fassung.</translation>
    </message>
    <message>
        <source>It is not a file on this computer.</source>
        <translation>Sie ist keine Datei auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Its name is longer than this system allows.</source>
        <translation>Ihr Name ist länger, als dieses System erlaubt.</translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;

%s</source>
        <translation>Das Objekt „%s“ kann nicht erstellt werden.

%s</translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;</source>
        <translation>Das Objekt „%s“ kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%s of the dropped files did not become items:</source>
        <translation>%s der abgelegten Dateien wurden nicht zu Objekten:</translation>
    </message>
    <message>
        <source>... and %s more.</source>
        <translation>... und %s weitere.</translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation>Das Programmobjekt kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Delete item &quot;%s&quot; ?</source>
        <translation>Objekt „%s“ löschen?</translation>
    </message>
    <message>
        <source>Unable to delete item &quot;%s&quot;</source>
        <translation>Das Objekt „%s“ kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Kein Objekt ausgewählt</translation>
    </message>
    <message>
        <source>Unable to change item &quot;%s&quot;</source>
        <translation>Das Objekt „%s“ kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialog</name>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation>&amp;Programm:</translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation>Pa&amp;rameter:</translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation>&amp;Arbeitsordner:</translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation>&amp;Minimiert starten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Program Item Properties</source>
        <translation>Eigenschaften des Programmobjekts</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Its directory does not exist.</source>
        <translation>Ihr Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The file may not be read or run.</source>
        <translation>Die Datei darf nicht gelesen oder ausgeführt werden.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>Es ist nicht genügend Arbeitsspeicher vorhanden.</translation>
    </message>
    <message>
        <source>The file is damaged or of a kind that cannot be started.</source>
        <translation>Die Datei ist beschädigt oder von einer Art, die sich nicht starten lässt.</translation>
    </message>
    <message>
        <source>No program is set to open files of this kind.</source>
        <translation>Für Dateien dieser Art ist kein Programm zum Öffnen eingestellt.</translation>
    </message>
    <message>
        <source>Create Program Item</source>
        <translation>Programmobjekt erstellen</translation>
    </message>
    <message>
        <source>Please enter item file name</source>
        <translation>Bitte geben Sie den Dateinamen des Objekts ein.</translation>
    </message>
    <message>
        <source>There is no association for %s</source>
        <translation>Für %s ist keine Verknüpfung vorhanden.</translation>
    </message>
</context>
<context>
    <name>ItemTable</name>
    <message>
        <source>Too many items</source>
        <translation>Zu viele Objekte</translation>
    </message>
</context>
<context>
    <name>ItemTransfer</name>
    <message>
        <source>Nothing to paste

The clipboard holds no item and no files.</source>
        <translation>Nichts einzufügen

Die Zwischenablage enthält weder ein Objekt noch Dateien.</translation>
    </message>
    <message>
        <source>Unable to copy the item

There is no clipboard to put it on.</source>
        <translation>Das Objekt kann nicht kopiert werden.

Es gibt keine Zwischenablage, die es aufnehmen könnte.</translation>
    </message>
    <message>
        <source>Unable to cut the item

There is no clipboard to put it on.</source>
        <translation>Das Objekt kann nicht ausgeschnitten werden.

Es gibt keine Zwischenablage, die es aufnehmen könnte.</translation>
    </message>
    <message>
        <source>Unable to take the item

Its data is damaged, or it names no program.</source>
        <translation>Das Objekt kann nicht übernommen werden.

Seine Daten sind beschädigt, oder es nennt kein Programm.</translation>
    </message>
</context>
<context>
    <name>ItemWindow</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Property...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>The item&apos;s menu cannot be shown: there is not enough memory for it.

Its commands are also in the File and Edit menus.</source>
        <translation>Das Menü des Eintrags kann nicht angezeigt werden: Dafür ist nicht genug Speicher frei.

Seine Befehle stehen auch in den Menüs Datei und Bearbeiten.</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>No application is set to open this kind of file.</source>
        <translation>Für diese Art von Datei ist keine Anwendung zum Öffnen eingestellt.</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s.</source>
        <translation>Für diese Art von Datei ist keine Anwendung zum Öffnen eingestellt: %s.</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file (%s).</source>
        <translation>Für diese Art von Datei ist keine Anwendung zum Öffnen eingestellt (%s).</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s (%s).</source>
        <translation>Für diese Art von Datei ist keine Anwendung zum Öffnen eingestellt: %s (%s).</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>Die Datei %s existiert nicht.</translation>
    </message>
    <message>
        <source>The working directory does not exist.</source>
        <translation>Der Arbeitsordner existiert nicht.</translation>
    </message>
    <message>
        <source>The working directory %s does not exist.</source>
        <translation>Der Arbeitsordner %s existiert nicht.</translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program was not found.</source>
        <translation>Es läuft in einem Terminal, und das Terminalprogramm wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program %s was not found.</source>
        <translation>Es läuft in einem Terminal, und das Terminalprogramm %s wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The file is not allowed to run.</source>
        <translation>Die Datei darf nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>The file %s is not allowed to run.</source>
        <translation>Die Datei %s darf nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>The desktop entry cannot be read or does not name a program to start.</source>
        <translation>Der Desktop-Eintrag kann nicht gelesen werden oder nennt kein Programm zum Starten.</translation>
    </message>
    <message>
        <source>The desktop entry %s cannot be read or does not name a program to start.</source>
        <translation>Der Desktop-Eintrag %s kann nicht gelesen werden oder nennt kein Programm zum Starten.</translation>
    </message>
    <message>
        <source>The program could not start: %s.</source>
        <translation>Das Programm konnte nicht starten: %s.</translation>
    </message>
    <message>
        <source>No item to run</source>
        <translation>Kein Objekt zum Starten</translation>
    </message>
    <message>
        <source>Unable to open %s
%s</source>
        <translation>%s kann nicht geöffnet werden.
%s</translation>
    </message>
    <message>
        <source>The dropped files are not on this computer.</source>
        <translation>Die abgelegten Dateien liegen nicht auf diesem Computer.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: qorn [--help | --version] [GROUP]
Opens the group GROUP (a name, or the path of its .qrn file) in a window of
its own; without GROUP, the group Qorn.
</source>
        <translation>Aufruf: qorn [--help | --version] [GRUPPE]
Öffnet die Gruppe GRUPPE (ein Name oder der Pfad ihrer .qrn-Datei) in einem
eigenen Fenster; ohne GRUPPE die Gruppe Qorn.
</translation>
    </message>
    <message>
        <source>qorn: unknown option %s</source>
        <translation>qorn: unbekannte Option %s</translation>
    </message>
</context>
<context>
    <name>NewGroupCommand</name>
    <message>
        <source>Unable to create group

%s is the group of this window.</source>
        <translation>Die Gruppe kann nicht erstellt werden.

%s ist die Gruppe dieses Fensters.</translation>
    </message>
    <message>
        <source>Unable to create group
%s</source>
        <translation>Die Gruppe kann nicht erstellt werden.
%s</translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation>Das Programmobjekt kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to create group

Its file %s cannot be written: %s.</source>
        <translation>Die Gruppe kann nicht erstellt werden.

Ihre Datei %s kann nicht geschrieben werden: %s.</translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>qorn: cannot load libsodium, so passwords can be neither set nor checked: %s
</source>
        <translation>qorn: libsodium kann nicht geladen werden, daher können Passwörter weder gesetzt noch geprüft werden: %s
</translation>
    </message>
    <message>
        <source>qorn: libsodium lacks a function, so passwords can be neither set nor checked: %s
</source>
        <translation>qorn: libsodium fehlt eine Funktion, daher können Passwörter weder gesetzt noch geprüft werden: %s
</translation>
    </message>
    <message>
        <source>qorn: libsodium did not start, so passwords can be neither set nor checked
</source>
        <translation>qorn: libsodium ist nicht gestartet, daher können Passwörter weder gesetzt noch geprüft werden
</translation>
    </message>
    <message>
        <source>the password library libsodium could not be loaded</source>
        <translation>die Passwortbibliothek libsodium konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>O&amp;ld:</source>
        <translation>&amp;Alt:</translation>
    </message>
    <message>
        <source>&amp;New:</source>
        <translation>&amp;Neu:</translation>
    </message>
    <message>
        <source>&amp;Verify:</source>
        <translation>&amp;Prüfen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Authentication Password</source>
        <translation>Passwort der Gruppe</translation>
    </message>
    <message>
        <source>Old password incorrect</source>
        <translation>Falsches altes Passwort</translation>
    </message>
    <message>
        <source>The old password cannot be checked: %s.</source>
        <translation>Das alte Passwort kann nicht geprüft werden: %s.</translation>
    </message>
    <message>
        <source>New password incorrect</source>
        <translation>Die neuen Passwörter stimmen nicht überein</translation>
    </message>
    <message>
        <source>The new password cannot be set: %s.</source>
        <translation>Das neue Passwort kann nicht gesetzt werden: %s.</translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>PlatformStartup</name>
    <message>
        <source>the session bus went away; the program ends as the session does</source>
        <translation>der Sitzungsbus ist weggefallen; das Programm endet mit der Sitzung</translation>
    </message>
</context>
<context>
    <name>ProgramItem</name>
    <message>
        <source>Out of Memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>ResolveGroup</name>
    <message>
        <source>Please enter a Group name of one word, without /, \, : or %

The group is kept with the other groups under that name, and its item opens it by that name.</source>
        <translation>Bitte geben Sie einen Gruppennamen aus einem Wort ein, ohne /, \, : oder %

Die Gruppe wird unter diesem Namen bei den anderen Gruppen abgelegt, und ihr Objekt öffnet sie unter diesem Namen.</translation>
    </message>
    <message>
        <source>Please enter a Group name</source>
        <translation>Bitte geben Sie einen Gruppennamen ein</translation>
    </message>
    <message>
        <source>Please enter a Group name with a letter or digit in it, not only dots

The group is kept in a file named after it, and a name of dots alone would make that file hidden.</source>
        <translation>Bitte geben Sie einen Gruppennamen mit einem Buchstaben oder einer Ziffer ein, nicht nur Punkte

Die Gruppe wird in einer Datei nach ihrem Namen abgelegt, und ein Name nur aus Punkten würde diese Datei verstecken.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: its path is longer than %s bytes.</source>
        <translation>Die Gruppe %s kann nicht geöffnet werden: Ihr Pfad ist länger als %s Byte.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: a drive has no meaning here, and a group&apos;s name has no &quot;:&quot;.</source>
        <translation>Die Gruppe %s kann nicht geöffnet werden: Ein Laufwerk hat hier keine Bedeutung, und der Name einer Gruppe enthält kein „:“.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: a group&apos;s name has at most %s characters, and %s has %s.</source>
        <translation>Die Gruppe %s kann nicht geöffnet werden: Der Name einer Gruppe hat höchstens %s Zeichen, und %s hat %s.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The password of the group %s stays in %s as it was typed, readable to anyone who can read the file: %s.</source>
        <translation>Das Passwort der Gruppe %s bleibt so, wie es eingegeben wurde, in %s, lesbar für jeden, der die Datei lesen kann: %s.</translation>
    </message>
    <message>
        <source>there was not enough memory to turn it into a digest</source>
        <translation>der Arbeitsspeicher reichte nicht, um einen Hashwert daraus zu bilden</translation>
    </message>
    <message>
        <source>Unable to save the settings of the group %s in %s: %s.</source>
        <translation>Die Einstellungen der Gruppe %s können nicht in %s gespeichert werden: %s.</translation>
    </message>
</context>
<context>
    <name>ShellGroups</name>
    <message>
        <source>dde connect error %X</source>
        <translation>DDE-Verbindungsfehler %X</translation>
    </message>
    <message>
        <source>dde create handle error %X</source>
        <translation>DDE-Fehler beim Anlegen eines Handles %X</translation>
    </message>
    <message>
        <source>dde error %X</source>
        <translation>DDE-Fehler %X</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second; it may still add the item.</source>
        <translation>Das Desktop-Menü (qorn-shell) hat nicht innerhalb einer Sekunde geantwortet; es fügt das Objekt möglicherweise noch hinzu.</translation>
    </message>
    <message>
        <source>The desktop menu did not take the item: its program, document or folder must exist (a program as a full path, or a name found on PATH or in the working directory), a desktop entry or document takes no parameters, its working directory must be a full path, and the menu&apos;s folder of entries must be writable.</source>
        <translation>Das Desktop-Menü hat das Objekt nicht übernommen: Sein Programm, Dokument oder Ordner muss existieren (ein Programm als vollständiger Pfad oder als Name, der im PATH oder im Arbeitsordner zu finden ist), ein Desktop-Eintrag oder Dokument nimmt keine Parameter, sein Arbeitsordner muss ein vollständiger Pfad sein, und der Ordner der Menüeinträge muss beschreibbar sein.</translation>
    </message>
    <message>
        <source>The desktop menu has no such group.</source>
        <translation>Das Desktop-Menü hat keine solche Gruppe.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) ended before it answered.</source>
        <translation>Das Desktop-Menü (qorn-shell) wurde beendet, bevor es antwortete.</translation>
    </message>
    <message>
        <source>The desktop menu&apos;s reply is too large, or memory ran out.</source>
        <translation>Die Antwort des Desktop-Menüs ist zu groß, oder der Arbeitsspeicher ist erschöpft.</translation>
    </message>
    <message>
        <source>There is no session bus to reach the desktop menu over.</source>
        <translation>Es gibt keinen Sitzungsbus, über den das Desktop-Menü erreichbar wäre.</translation>
    </message>
    <message>
        <source>The exchange with the desktop menu failed.</source>
        <translation>Der Austausch mit dem Desktop-Menü ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>dde error %u</source>
        <translation>DDE-Fehler %u</translation>
    </message>
    <message>
        <source>dde execute error %X</source>
        <translation>DDE-Ausführungsfehler %X</translation>
    </message>
    <message>
        <source>The desktop menu did not understand the command.</source>
        <translation>Das Desktop-Menü hat den Befehl nicht verstanden.</translation>
    </message>
    <message>
        <source>The desktop menu takes no tab, line break or other control character in the description, the program, the parameters, the working directory or the icon.</source>
        <translation>Das Desktop-Menü nimmt weder Tabulator noch Zeilenumbruch noch ein anderes Steuerzeichen in Beschreibung, Programm, Parametern, Arbeitsordner oder Symbol an.</translation>
    </message>
    <message>
        <source>The desktop menu takes only UTF-8 text in the item&apos;s fields.</source>
        <translation>Das Desktop-Menü nimmt in den Feldern des Objekts nur UTF-8-Text an.</translation>
    </message>
    <message>
        <source>The item&apos;s texts are too long for the desktop menu.</source>
        <translation>Die Texte des Objekts sind zu lang für das Desktop-Menü.</translation>
    </message>
    <message>
        <source>The desktop menu has no group of that name.</source>
        <translation>Das Desktop-Menü hat keine Gruppe dieses Namens.</translation>
    </message>
    <message>
        <source>The command named no group of the desktop menu.</source>
        <translation>Der Befehl nannte keine Gruppe des Desktop-Menüs.</translation>
    </message>
    <message>
        <source>The program, document or folder does not exist: a program must be a full path, or a name found on PATH or in the working directory.</source>
        <translation>Das Programm, Dokument oder der Ordner existiert nicht: Ein Programm muss ein vollständiger Pfad sein oder ein Name, der im PATH oder im Arbeitsordner zu finden ist.</translation>
    </message>
    <message>
        <source>The working directory must be a full path.</source>
        <translation>Der Arbeitsordner muss ein vollständiger Pfad sein.</translation>
    </message>
    <message>
        <source>A document or folder in the desktop menu takes no parameters.</source>
        <translation>Ein Dokument oder Ordner im Desktop-Menü nimmt keine Parameter.</translation>
    </message>
    <message>
        <source>A desktop entry takes no parameters: it starts as the menu starts it.</source>
        <translation>Ein Desktop-Eintrag nimmt keine Parameter: Er startet so, wie das Menü ihn startet.</translation>
    </message>
    <message>
        <source>The desktop entry cannot be read, or names no program to start.</source>
        <translation>Der Desktop-Eintrag kann nicht gelesen werden oder nennt kein Programm zum Starten.</translation>
    </message>
    <message>
        <source>The program&apos;s path holds both % and =, and a desktop entry cannot start such a program.</source>
        <translation>Der Pfad des Programms enthält sowohl % als auch =, und ein Desktop-Eintrag kann ein solches Programm nicht starten.</translation>
    </message>
    <message>
        <source>The desktop menu&apos;s folder of entries could not be written.</source>
        <translation>Der Ordner der Menüeinträge konnte nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>The desktop menu already holds 1,000 entries of this name; give the item another description.</source>
        <translation>Das Desktop-Menü enthält bereits 1.000 Einträge dieses Namens; geben Sie dem Objekt eine andere Beschreibung.</translation>
    </message>
    <message>
        <source>Quorlane runs in a sandbox (Flatpak or snap), and the desktop menu (qorn-shell) serves no program in one: what it added to the menu would start outside the sandbox.</source>
        <translation>Quorlane läuft in einer Sandbox (Flatpak oder Snap), und das Desktop-Menü (qorn-shell) bedient kein Programm in einer Sandbox: Was es dem Menü hinzufügte, würde außerhalb der Sandbox starten.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer: it is not installed, could not start or is not responding.</source>
        <translation>Das Desktop-Menü (qorn-shell) hat nicht geantwortet: Es ist nicht installiert, konnte nicht starten oder reagiert nicht.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second.</source>
        <translation>Das Desktop-Menü (qorn-shell) hat nicht innerhalb einer Sekunde geantwortet.</translation>
    </message>
</context>
<context>
    <name>Signals</name>
    <message>
        <source>the end of the session did not finish in time; the program ends without it</source>
        <translation>das Sitzungsende wurde nicht rechtzeitig abgeschlossen; das Programm endet trotzdem</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Cannot open the group %s: a program that is not Quorlane has taken its name on the session bus.</source>
        <translation>Die Gruppe %s kann nicht geöffnet werden: Ein Programm, das nicht Quorlane ist, hat ihren Namen auf dem Sitzungsbus belegt.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: it is open in a program that does not respond.</source>
        <translation>Die Gruppe %s kann nicht geöffnet werden: Sie ist in einem Programm geöffnet, das nicht reagiert.</translation>
    </message>
    <message>
        <source>qorn: %s
</source>
        <translation>qorn: %s
</translation>
    </message>
</context>
<context>
    <name>WaylandActivation</name>
    <message>
        <source>the program&apos;s own path cannot be read</source>
        <translation>der eigene Pfad des Programms kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>qorn: cannot load the activation module, so started programs get no activation token: %s
</source>
        <translation>qorn: das Aktivierungsmodul kann nicht geladen werden, daher erhalten gestartete Programme kein Aktivierungstoken: %s
</translation>
    </message>
    <message>
        <source>qorn: the activation module lacks its entry, so started programs get no activation token: %s
</source>
        <translation>qorn: dem Aktivierungsmodul fehlt sein Einstiegspunkt, daher erhalten gestartete Programme kein Aktivierungstoken: %s
</translation>
    </message>
</context>
</TS>
