<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>A launcher for programs and documents</source>
        <translation>Un lanceur de programmes et de documents</translation>
    </message>
    <message>
        <source>© 2026 The Quorlane developers</source>
        <translation>© 2026 Les développeurs de Quorlane</translation>
    </message>
</context>
<context>
    <name>AddItemToShell</name>
    <message>
        <source>The desktop menu cannot take [ ] ( ) , or &quot; in the group, the description, the program, the parameters, the working directory or the icon.</source>
        <translation>Le menu du bureau n’accepte ni [ ] ( ) , ni &quot; dans le groupe, la description, le programme, les paramètres, le dossier de travail ou l’icône.</translation>
    </message>
    <message>
        <source>The item&apos;s texts are too long for the desktop menu&apos;s command.</source>
        <translation>Les textes de l’élément sont trop longs pour la commande du menu du bureau.</translation>
    </message>
</context>
<context>
    <name>AuthenticateDialog</name>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <source>Password incorrect</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>The password cannot be checked: %s.</source>
        <translation>Le mot de passe ne peut pas être vérifié&#xa0;: %s.</translation>
    </message>
</context>
<context>
    <name>AuthorizationDialog</name>
    <message>
        <source>Password Check On Item</source>
        <translation>Mot de passe demandé pour</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Création</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Lancement</translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>Property Modification</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Password...</source>
        <translation>&amp;Changer...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Autorisation</translation>
    </message>
</context>
<context>
    <name>BrowseFile</name>
    <message>
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Unable to use &quot;%s&quot;

%s</source>
        <translation>Impossible d’utiliser «&#xa0;%s&#xa0;»

%s</translation>
    </message>
</context>
<context>
    <name>ChangeIconDialog</name>
    <message>
        <source>&amp;File Name:</source>
        <translation>&amp;Fichier&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Current Icon:</source>
        <translation>Icône a&amp;ctuelle&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Changer d’icône</translation>
    </message>
    <message>
        <source>Please enter icon file name</source>
        <translation>Veuillez saisir le nom du fichier d’icônes.</translation>
    </message>
    <message>
        <source>No icon in this module

%s</source>
        <translation>Aucune icône dans ce fichier

%s</translation>
    </message>
    <message>
        <source>The file holds no icon that can be shown; choose another.</source>
        <translation>Le fichier ne contient aucune icône affichable ; choisissez-en un autre.</translation>
    </message>
    <message>
        <source>Icon %s</source>
        <translation>Icône %s</translation>
    </message>
</context>
<context>
    <name>CopyFromShellDialog</name>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Groupe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Item:</source>
        <translation>&amp;Entrée&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tous</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Copy Item from Shell</source>
        <translation>Copier un élément depuis le Shell</translation>
    </message>
    <message>
        <source>Please select an item</source>
        <translation>Veuillez sélectionner un élément.</translation>
    </message>
    <message>
        <source>Unable to create item</source>
        <translation>Impossible de créer l’élément</translation>
    </message>
</context>
<context>
    <name>CopyToShellDialog</name>
    <message>
        <source>Group:</source>
        <translation>Groupe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Description&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation>Pro&amp;gramme&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation>Pa&amp;ramètres&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation>Dossier de &amp;travail&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation>Démarrer &amp;minimisé</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Icône...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Copy Item to Shell</source>
        <translation>Copier un élément vers le Shell</translation>
    </message>
    <message>
        <source>Select a Shell Group</source>
        <translation>Choisissez un groupe du Shell.</translation>
    </message>
    <message>
        <source>Unable to copy item to Shell</source>
        <translation>Impossible de copier l’élément vers le Shell</translation>
    </message>
    <message>
        <source>No item to Copy</source>
        <translation>Aucun élément à copier</translation>
    </message>
</context>
<context>
    <name>CreateGroupDialog</name>
    <message>
        <source>&amp;Group Name:</source>
        <translation>&amp;Groupe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Icône...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Créer un groupe</translation>
    </message>
</context>
<context>
    <name>Gio</name>
    <message>
        <source>qorn: cannot load GIO, so file types are unknown: %s
</source>
        <translation>qorn&#xa0;: impossible de charger GIO, les types de fichiers sont donc inconnus&#xa0;: %s
</translation>
    </message>
    <message>
        <source>qorn: the GIO library lacks a function, so file types are unknown: %s
</source>
        <translation>qorn&#xa0;: il manque une fonction à la bibliothèque GIO, les types de fichiers sont donc inconnus&#xa0;: %s
</translation>
    </message>
</context>
<context>
    <name>GroupDescriptionDialog</name>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Icône...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation>Description du groupe</translation>
    </message>
</context>
<context>
    <name>GroupFile</name>
    <message>
        <source>Unable to create program item #%d</source>
        <translation>Impossible de créer l’élément de programme n°&#xa0;%d</translation>
    </message>
    <message>
        <source>Unable to create program items #%d to #%d</source>
        <translation>Impossible de créer les éléments de programme n°&#xa0;%d à %d</translation>
    </message>
    <message>
        <source>This group lists %d items; only the first %d are shown. The others stay in the group file.</source>
        <translation>Ce groupe compte %d éléments ; seuls les %d premiers sont affichés. Les autres restent dans le fichier du groupe.</translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation>le fichier ou son dossier est en lecture seule</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>son dossier n’existe pas</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>it is not a group file that can be written (a folder, a pipe or a device, or far too large)</source>
        <translation>ce n’est pas un fichier de groupe inscriptible (un dossier, un tube, un périphérique, ou bien trop grand)</translation>
    </message>
    <message>
        <source>a name or a value holds a line break or a bracket, which a group file cannot keep</source>
        <translation>un nom ou une valeur contient un saut de ligne ou un crochet, qu’un fichier de groupe ne peut pas conserver</translation>
    </message>
    <message>
        <source>Its name has a line break, which a group file cannot keep.</source>
        <translation>Son nom contient un saut de ligne, qu’un fichier de groupe ne peut pas conserver.</translation>
    </message>
    <message>
        <source>Unable to save the group %s in %s: %s.</source>
        <translation>Impossible d’enregistrer le groupe %s dans %s&#xa0;: %s.</translation>
    </message>
    <message>
        <source>its symbolic links lead round in a loop</source>
        <translation>ses liens symboliques tournent en rond</translation>
    </message>
</context>
<context>
    <name>GroupReload</name>
    <message>
        <source>Another program changed the group file %s.</source>
        <translation>Un autre programme a modifié le fichier de groupe %s.</translation>
    </message>
    <message>
        <source>Keep its version, and lose the changes made in this window?
No saves this window&apos;s version over it.</source>
        <translation>Garder sa version et perdre les modifications faites dans cette fenêtre&#xa0;?
Non enregistre la version de cette fenêtre par-dessus.</translation>
    </message>
    <message>
        <source>every name for a copy beside it is taken</source>
        <translation>tous les noms possibles pour une copie à côté sont pris</translation>
    </message>
    <message>
        <source>The other program&apos;s version could not be kept in %s: %s.

The group file keeps it, and this window now shows it; this window&apos;s own version stays in %s.</source>
        <translation>La version de l’autre programme n’a pas pu être conservée dans %s&#xa0;: %s.

Le fichier de groupe la garde, et cette fenêtre l’affiche désormais&#xa0;; la version propre à cette fenêtre reste dans %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version could not be kept beside the file either: %s. The other program&apos;s version is in %s.</source>
        <translation>La version de cette fenêtre n’a pas pu non plus être conservée à côté du fichier&#xa0;: %s. La version de l’autre programme est dans %s.</translation>
    </message>
    <message>
        <source>The group file keeps the other program&apos;s version, and this window now shows it; this window&apos;s own version is kept in %s.</source>
        <translation>Le fichier de groupe garde la version de l’autre programme, et cette fenêtre l’affiche désormais&#xa0;; la version propre à cette fenêtre est conservée dans %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version could not be kept beside it: %s.</source>
        <translation>La version de cette fenêtre n’a pas pu être conservée à côté&#xa0;: %s.</translation>
    </message>
    <message>
        <source>Reload it, and lose the changes made in this window?
No keeps this window&apos;s version and saves it over the file.</source>
        <translation>La recharger, et perdre les modifications faites dans cette fenêtre&#xa0;?
«&#xa0;Non&#xa0;» garde la version de cette fenêtre et l’enregistre par-dessus le fichier.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.

Leave the group file as the other program wrote it?
No saves this window&apos;s version to the group file, and keeps the other program&apos;s in %s instead.</source>
        <translation>La version de cette fenêtre est conservée à côté, dans %s.

Laisser le fichier de groupe tel que l’autre programme l’a écrit&#xa0;?
«&#xa0;Non&#xa0;» enregistre la version de cette fenêtre dans le fichier de groupe, et conserve à la place celle de l’autre programme dans %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.

Reload the group file, to show the other program&apos;s version?
No keeps this window&apos;s version: it is saved to the group file, and the other program&apos;s version to %s instead.</source>
        <translation>La version de cette fenêtre est conservée à côté, dans %s.

Recharger le fichier de groupe, pour afficher la version de l’autre programme&#xa0;?
«&#xa0;Non&#xa0;» garde la version de cette fenêtre&#xa0;: elle est enregistrée dans le fichier de groupe, et celle de l’autre programme dans %s à la place.</translation>
    </message>
    <message>
        <source>This window&apos;s changes could not be kept beside it: %s.</source>
        <translation>Les modifications de cette fenêtre n’ont pas pu être conservées à côté&#xa0;: %s.</translation>
    </message>
    <message>
        <source>This window&apos;s version is kept beside it in %s.</source>
        <translation>La version de cette fenêtre est conservée à côté, dans %s.</translation>
    </message>
</context>
<context>
    <name>GroupSave</name>
    <message>
        <source>The changes stay in this window; closing it tries again to save them.</source>
        <translation>Les modifications restent dans cette fenêtre&#xa0;; sa fermeture tentera de nouveau de les enregistrer.</translation>
    </message>
    <message>
        <source>The group file %s cannot keep a group: %s.

The group opens empty, and nothing done in it can be saved.</source>
        <translation>Le fichier de groupe %s ne peut pas contenir de groupe&#xa0;: %s.

Le groupe s’ouvre vide, et rien de ce qui y est fait ne pourra être enregistré.</translation>
    </message>
    <message>
        <source>it may not be read</source>
        <translation>sa lecture n’est pas permise</translation>
    </message>
    <message>
        <source>When the group %s last ended, another program had changed its file %s while the window held changes of its own. The window&apos;s version was kept beside the file in %s, which opens as a group of its own.</source>
        <translation>Lors de la dernière fin du groupe %s, un autre programme avait modifié son fichier %s alors que la fenêtre avait ses propres modifications. La version de la fenêtre a été conservée à côté du fichier, dans %s, qui s’ouvre comme un groupe à part entière.</translation>
    </message>
</context>
<context>
    <name>GroupWindow</name>
    <message>
        <source>&amp;Item	Ins</source>
        <translation>É&amp;lément	Ins</translation>
    </message>
    <message>
        <source>&amp;Copy from Shell</source>
        <translation>&amp;Copier depuis le Shell</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Groupe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open	Enter</source>
        <translation>&amp;Ouvrir	Enter</translation>
    </message>
    <message>
        <source>&amp;Properties...	Alt+Enter</source>
        <translation>&amp;Propriétés...	Alt+Enter</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>&amp;Supprimer	Del</translation>
    </message>
    <message>
        <source>&amp;Copy to Shell</source>
        <translation>&amp;Copier vers le Shell</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Stay in &amp;Front</source>
        <translation>Rester au &amp;premier plan</translation>
    </message>
    <message>
        <source>Move &amp;Back</source>
        <translation>Passer à l’&amp;arrière-plan</translation>
    </message>
    <message>
        <source>On &amp;Use</source>
        <translation>Après le &amp;lancement</translation>
    </message>
    <message>
        <source>&amp;Authorization</source>
        <translation>&amp;Autorisation</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <source>&amp;Contents	F1</source>
        <translation>&amp;Sommaire	F1</translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation>&amp;Rechercher de l’aide sur...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>&amp;Utiliser l’aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Press Ins or choose File ▸ New ▸ Item to add an item, or drop files here</source>
        <translation>Appuyez sur Inser ou choisissez Fichier ▸ Nouveau ▸ Élément pour ajouter un élément, ou déposez des fichiers ici</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+Q</source>
        <translation>&amp;Quitter	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>Co&amp;uper	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copier	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>C&amp;oller	Ctrl+V</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 est endommagé&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 names no contents page.</source>
        <translation>%1 n’indique pas de page de sommaire.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>Pré&amp;cédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>S&amp;uivant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>&amp;Type a word, or choose one from the list:</source>
        <translation>&amp;Tapez un mot, ou choisissez-en un dans la liste&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>Topic not found</source>
        <translation>Rubrique introuvable</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” has no topic for this part of the program (topic number %2).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%3&quot;&gt;Show the contents&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Le fichier d’aide «&#xa0;%1&#xa0;» n’a pas de rubrique pour cette partie du programme (rubrique n°&#xa0;%2).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%3&quot;&gt;Afficher le sommaire&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation>L’aide n’est pas disponible</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” could not be found.&lt;/p&gt;&lt;p&gt;These folders were searched:&lt;/p&gt;&lt;ul&gt;%2&lt;/ul&gt;&lt;p&gt;Reinstalling the program puts its help files back.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Le fichier d’aide «&#xa0;%1&#xa0;» est introuvable.&lt;/p&gt;&lt;p&gt;Ces dossiers ont été parcourus&#xa0;:&lt;/p&gt;&lt;ul&gt;%2&lt;/ul&gt;&lt;p&gt;Réinstaller le programme remet ses fichiers d’aide en place.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file “%1” is damaged and cannot be shown.&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation>&lt;p&gt;Le fichier d’aide «&#xa0;%1&#xa0;» est endommagé et ne peut pas être affiché.&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No topics found</source>
        <translation>Aucune rubrique trouvée</translation>
    </message>
</context>
<context>
    <name>Icons</name>
    <message>
        <source>group of programs</source>
        <translation>groupe de programmes</translation>
    </message>
    <message>
        <source>empty window</source>
        <translation>fenêtre vide</translation>
    </message>
    <message>
        <source>document</source>
        <translation>document</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>terminal</source>
        <translation>terminal</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>paramètres</translation>
    </message>
    <message>
        <source>text editor</source>
        <translation>éditeur de texte</translation>
    </message>
    <message>
        <source>web browser</source>
        <translation>navigateur web</translation>
    </message>
    <message>
        <source>mail</source>
        <translation>courrier</translation>
    </message>
    <message>
        <source>games</source>
        <translation>jeux</translation>
    </message>
    <message>
        <source>music</source>
        <translation>musique</translation>
    </message>
    <message>
        <source>video</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>pictures</source>
        <translation>images</translation>
    </message>
    <message>
        <source>office documents</source>
        <translation>documents bureautiques</translation>
    </message>
    <message>
        <source>calculator</source>
        <translation>calculatrice</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmation</translation>
    </message>
</context>
<context>
    <name>ItemCommands</name>
    <message>
        <source>Another program changed the group file meanwhile; the window now shows its version.</source>
        <translation>Un autre programme a modifié le fichier de groupe entre-temps&#xa0;; la fenêtre affiche maintenant sa version.</translation>
    </message>
    <message>
        <source>It is not a file on this computer.</source>
        <translation>Ce n’est pas un fichier de cet ordinateur.</translation>
    </message>
    <message>
        <source>Its name is longer than this system allows.</source>
        <translation>Son nom est plus long que ce que ce système permet.</translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;

%s</source>
        <translation>Impossible de créer l’élément «&#xa0;%s&#xa0;»

%s</translation>
    </message>
    <message>
        <source>Unable to create item &quot;%s&quot;</source>
        <translation>Impossible de créer l’élément «&#xa0;%s&#xa0;»</translation>
    </message>
    <message>
        <source>%s of the dropped files did not become items:</source>
        <translation>%s des fichiers déposés ne sont pas devenus des éléments&#xa0;:</translation>
    </message>
    <message>
        <source>... and %s more.</source>
        <translation>... et %s de plus.</translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation>Impossible de créer l’élément de programme</translation>
    </message>
    <message>
        <source>Delete item &quot;%s&quot; ?</source>
        <translation>Supprimer l’élément «&#xa0;%s&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Unable to delete item &quot;%s&quot;</source>
        <translation>Impossible de supprimer l’élément «&#xa0;%s&#xa0;»</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Aucun élément sélectionné</translation>
    </message>
    <message>
        <source>Unable to change item &quot;%s&quot;</source>
        <translation>Impossible de modifier l’élément «&#xa0;%s&#xa0;»</translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialog</name>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Description&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Executable:</source>
        <translation>Pro&amp;gramme&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Parameters:</source>
        <translation>Pa&amp;ramètres&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Working Directory:</source>
        <translation>Dossier de &amp;travail&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Run Minimized</source>
        <translation>Démarrer &amp;minimisé</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Change &amp;Icon...</source>
        <translation>&amp;Icône...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Program Item Properties</source>
        <translation>Propriétés de l’élément de programme</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>Its directory does not exist.</source>
        <translation>Son dossier n’existe pas.</translation>
    </message>
    <message>
        <source>The file may not be read or run.</source>
        <translation>Le fichier ne peut être ni lu ni exécuté.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>La mémoire est insuffisante.</translation>
    </message>
    <message>
        <source>The file is damaged or of a kind that cannot be started.</source>
        <translation>Le fichier est endommagé ou d’un type qui ne peut pas être lancé.</translation>
    </message>
    <message>
        <source>No program is set to open files of this kind.</source>
        <translation>Aucun programme n’est défini pour ouvrir les fichiers de ce type.</translation>
    </message>
    <message>
        <source>Create Program Item</source>
        <translation>Créer un élément de programme</translation>
    </message>
    <message>
        <source>Please enter item file name</source>
        <translation>Veuillez saisir le nom du fichier de l’élément.</translation>
    </message>
    <message>
        <source>There is no association for %s</source>
        <translation>Aucune association pour %s</translation>
    </message>
</context>
<context>
    <name>ItemTable</name>
    <message>
        <source>Too many items</source>
        <translation>Trop d’éléments</translation>
    </message>
</context>
<context>
    <name>ItemTransfer</name>
    <message>
        <source>Nothing to paste

The clipboard holds no item and no files.</source>
        <translation>Rien à coller

Le presse-papiers ne contient ni élément ni fichiers.</translation>
    </message>
    <message>
        <source>Unable to copy the item

There is no clipboard to put it on.</source>
        <translation>Impossible de copier l’élément

Il n’y a pas de presse-papiers où le mettre.</translation>
    </message>
    <message>
        <source>Unable to cut the item

There is no clipboard to put it on.</source>
        <translation>Impossible de couper l’élément

Il n’y a pas de presse-papiers où le mettre.</translation>
    </message>
    <message>
        <source>Unable to take the item

Its data is damaged, or it names no program.</source>
        <translation>Impossible de prendre l’élément

Ses données sont endommagées, ou il ne nomme aucun programme.</translation>
    </message>
</context>
<context>
    <name>ItemWindow</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Property...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>The item&apos;s menu cannot be shown: there is not enough memory for it.

Its commands are also in the File and Edit menus.</source>
        <translation>Le menu de l’élément ne peut pas s’afficher : la mémoire manque pour cela.

Ses commandes se trouvent aussi dans les menus Fichier et Édition.</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>No application is set to open this kind of file.</source>
        <translation>Aucune application n’est définie pour ouvrir ce type de fichier.</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s.</source>
        <translation>Aucune application n’est définie pour ouvrir ce type de fichier&#xa0;: %s.</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file (%s).</source>
        <translation>Aucune application n’est définie pour ouvrir ce type de fichier (%s).</translation>
    </message>
    <message>
        <source>No application is set to open this kind of file: %s (%s).</source>
        <translation>Aucune application n’est définie pour ouvrir ce type de fichier&#xa0;: %s (%s).</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>Le fichier %s n’existe pas.</translation>
    </message>
    <message>
        <source>The working directory does not exist.</source>
        <translation>Le dossier de travail n’existe pas.</translation>
    </message>
    <message>
        <source>The working directory %s does not exist.</source>
        <translation>Le dossier de travail %s n’existe pas.</translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program was not found.</source>
        <translation>Il s’exécute dans un terminal, et le programme de terminal est introuvable.</translation>
    </message>
    <message>
        <source>It runs in a terminal, and the terminal program %s was not found.</source>
        <translation>Il s’exécute dans un terminal, et le programme de terminal %s est introuvable.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>The file is not allowed to run.</source>
        <translation>Le fichier n’a pas le droit d’être exécuté.</translation>
    </message>
    <message>
        <source>The file %s is not allowed to run.</source>
        <translation>Le fichier %s n’a pas le droit d’être exécuté.</translation>
    </message>
    <message>
        <source>The desktop entry cannot be read or does not name a program to start.</source>
        <translation>L’entrée de bureau est illisible ou ne désigne aucun programme à lancer.</translation>
    </message>
    <message>
        <source>The desktop entry %s cannot be read or does not name a program to start.</source>
        <translation>L’entrée de bureau %s est illisible ou ne désigne aucun programme à lancer.</translation>
    </message>
    <message>
        <source>The program could not start: %s.</source>
        <translation>Le programme n’a pas pu démarrer&#xa0;: %s.</translation>
    </message>
    <message>
        <source>No item to run</source>
        <translation>Aucun élément à lancer</translation>
    </message>
    <message>
        <source>Unable to open %s
%s</source>
        <translation>Impossible d’ouvrir %s
%s</translation>
    </message>
    <message>
        <source>The dropped files are not on this computer.</source>
        <translation>Les fichiers déposés ne sont pas sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: qorn [--help | --version] [GROUP]
Opens the group GROUP (a name, or the path of its .qrn file) in a window of
its own; without GROUP, the group Qorn.
</source>
        <translation>Usage&#xa0;: qorn [--help | --version] [GROUPE]
Ouvre le groupe GROUPE (un nom, ou le chemin de son fichier .qrn) dans une
fenêtre à lui&#xa0;; sans GROUPE, le groupe Qorn.
</translation>
    </message>
    <message>
        <source>qorn: unknown option %s</source>
        <translation>qorn&#xa0;: option inconnue %s</translation>
    </message>
</context>
<context>
    <name>NewGroupCommand</name>
    <message>
        <source>Unable to create group

%s is the group of this window.</source>
        <translation>Impossible de créer le groupe

%s est le groupe de cette fenêtre.</translation>
    </message>
    <message>
        <source>Unable to create group
%s</source>
        <translation>Impossible de créer le groupe
%s</translation>
    </message>
    <message>
        <source>Unable to create program item</source>
        <translation>Impossible de créer l’élément de programme</translation>
    </message>
    <message>
        <source>Unable to create group

Its file %s cannot be written: %s.</source>
        <translation>Impossible de créer le groupe

Son fichier %s ne peut pas être écrit&#xa0;: %s.</translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>qorn: cannot load libsodium, so passwords can be neither set nor checked: %s
</source>
        <translation>qorn&#xa0;: impossible de charger libsodium, les mots de passe ne peuvent donc être ni définis ni vérifiés&#xa0;: %s
</translation>
    </message>
    <message>
        <source>qorn: libsodium lacks a function, so passwords can be neither set nor checked: %s
</source>
        <translation>qorn&#xa0;: il manque une fonction à libsodium, les mots de passe ne peuvent donc être ni définis ni vérifiés&#xa0;: %s
</translation>
    </message>
    <message>
        <source>qorn: libsodium did not start, so passwords can be neither set nor checked
</source>
        <translation>qorn&#xa0;: libsodium n’a pas démarré, les mots de passe ne peuvent donc être ni définis ni vérifiés
</translation>
    </message>
    <message>
        <source>the password library libsodium could not be loaded</source>
        <translation>la bibliothèque de mots de passe libsodium n’a pas pu être chargée</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>O&amp;ld:</source>
        <translation>&amp;Ancien&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;New:</source>
        <translation>&amp;Nouveau&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Verify:</source>
        <translation>&amp;Confirmer&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Authentication Password</source>
        <translation>Mot de passe du groupe</translation>
    </message>
    <message>
        <source>Old password incorrect</source>
        <translation>Ancien mot de passe incorrect</translation>
    </message>
    <message>
        <source>The old password cannot be checked: %s.</source>
        <translation>L’ancien mot de passe ne peut pas être vérifié&#xa0;: %s.</translation>
    </message>
    <message>
        <source>New password incorrect</source>
        <translation>Les nouveaux mots de passe ne concordent pas</translation>
    </message>
    <message>
        <source>The new password cannot be set: %s.</source>
        <translation>Le nouveau mot de passe ne peut pas être défini&#xa0;: %s.</translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
</context>
<context>
    <name>PlatformStartup</name>
    <message>
        <source>the session bus went away; the program ends as the session does</source>
        <translation>le bus de session a disparu&#xa0;; le programme se termine comme la session</translation>
    </message>
</context>
<context>
    <name>ProgramItem</name>
    <message>
        <source>Out of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
</context>
<context>
    <name>ResolveGroup</name>
    <message>
        <source>Please enter a Group name of one word, without /, \, : or %

The group is kept with the other groups under that name, and its item opens it by that name.</source>
        <translation>Veuillez entrer un nom de groupe d’un seul mot, sans /, \,&#xa0;: ni %

Le groupe est rangé avec les autres groupes sous ce nom, et son élément l’ouvre par ce nom.</translation>
    </message>
    <message>
        <source>Please enter a Group name</source>
        <translation>Veuillez entrer un nom de groupe</translation>
    </message>
    <message>
        <source>Please enter a Group name with a letter or digit in it, not only dots

The group is kept in a file named after it, and a name of dots alone would make that file hidden.</source>
        <translation>Veuillez entrer un nom de groupe contenant une lettre ou un chiffre, pas seulement des points

Le groupe est rangé dans un fichier qui porte son nom, et un nom fait uniquement de points rendrait ce fichier caché.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: its path is longer than %s bytes.</source>
        <translation>Impossible d’ouvrir le groupe %s&#xa0;: son chemin dépasse %s octets.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: a drive has no meaning here, and a group&apos;s name has no &quot;:&quot;.</source>
        <translation>Impossible d’ouvrir le groupe %s&#xa0;: un lecteur n’a pas de sens ici, et le nom d’un groupe ne contient pas de «&#xa0;:&#xa0;».</translation>
    </message>
    <message>
        <source>Cannot open the group %s: a group&apos;s name has at most %s characters, and %s has %s.</source>
        <translation>Impossible d’ouvrir le groupe %s&#xa0;: le nom d’un groupe a au plus %s caractères, et %s en a %s.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The password of the group %s stays in %s as it was typed, readable to anyone who can read the file: %s.</source>
        <translation>Le mot de passe du groupe %s reste dans %s tel qu’il a été saisi, lisible par quiconque peut lire le fichier&#xa0;: %s.</translation>
    </message>
    <message>
        <source>there was not enough memory to turn it into a digest</source>
        <translation>la mémoire manquait pour en faire une empreinte</translation>
    </message>
    <message>
        <source>Unable to save the settings of the group %s in %s: %s.</source>
        <translation>Impossible d’enregistrer les réglages du groupe %s dans %s&#xa0;: %s.</translation>
    </message>
</context>
<context>
    <name>ShellGroups</name>
    <message>
        <source>dde connect error %X</source>
        <translation>erreur de connexion DDE %X</translation>
    </message>
    <message>
        <source>dde create handle error %X</source>
        <translation>erreur DDE de création de descripteur %X</translation>
    </message>
    <message>
        <source>dde error %X</source>
        <translation>erreur DDE %X</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second; it may still add the item.</source>
        <translation>Le menu du bureau (qorn-shell) n’a pas répondu en une seconde&#xa0;; il ajoutera peut-être encore l’élément.</translation>
    </message>
    <message>
        <source>The desktop menu did not take the item: its program, document or folder must exist (a program as a full path, or a name found on PATH or in the working directory), a desktop entry or document takes no parameters, its working directory must be a full path, and the menu&apos;s folder of entries must be writable.</source>
        <translation>Le menu du bureau n’a pas accepté l’élément&#xa0;: son programme, document ou dossier doit exister (un programme en chemin complet, ou un nom trouvé dans le PATH ou dans le dossier de travail), une entrée de bureau ou un document ne prend pas de paramètres, son dossier de travail doit être un chemin complet, et le dossier des entrées du menu doit être accessible en écriture.</translation>
    </message>
    <message>
        <source>The desktop menu has no such group.</source>
        <translation>Le menu du bureau n’a pas ce groupe.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) ended before it answered.</source>
        <translation>Le menu du bureau (qorn-shell) s’est arrêté avant de répondre.</translation>
    </message>
    <message>
        <source>The desktop menu&apos;s reply is too large, or memory ran out.</source>
        <translation>La réponse du menu du bureau est trop grande, ou la mémoire est épuisée.</translation>
    </message>
    <message>
        <source>There is no session bus to reach the desktop menu over.</source>
        <translation>Il n’y a pas de bus de session par lequel joindre le menu du bureau.</translation>
    </message>
    <message>
        <source>The exchange with the desktop menu failed.</source>
        <translation>L’échange avec le menu du bureau a échoué.</translation>
    </message>
    <message>
        <source>dde error %u</source>
        <translation>erreur DDE %u</translation>
    </message>
    <message>
        <source>dde execute error %X</source>
        <translation>erreur d’exécution DDE %X</translation>
    </message>
    <message>
        <source>The desktop menu did not understand the command.</source>
        <translation>Le menu du bureau n’a pas compris la commande.</translation>
    </message>
    <message>
        <source>The desktop menu takes no tab, line break or other control character in the description, the program, the parameters, the working directory or the icon.</source>
        <translation>Le menu du bureau n’accepte ni tabulation, ni saut de ligne, ni autre caractère de contrôle dans la description, le programme, les paramètres, le dossier de travail ou l’icône.</translation>
    </message>
    <message>
        <source>The desktop menu takes only UTF-8 text in the item&apos;s fields.</source>
        <translation>Le menu du bureau n’accepte que du texte UTF-8 dans les champs de l’élément.</translation>
    </message>
    <message>
        <source>The item&apos;s texts are too long for the desktop menu.</source>
        <translation>Les textes de l’élément sont trop longs pour le menu du bureau.</translation>
    </message>
    <message>
        <source>The desktop menu has no group of that name.</source>
        <translation>Le menu du bureau n’a pas de groupe de ce nom.</translation>
    </message>
    <message>
        <source>The command named no group of the desktop menu.</source>
        <translation>La commande n’a nommé aucun groupe du menu du bureau.</translation>
    </message>
    <message>
        <source>The program, document or folder does not exist: a program must be a full path, or a name found on PATH or in the working directory.</source>
        <translation>Le programme, document ou dossier n’existe pas&#xa0;: un programme doit être un chemin complet, ou un nom trouvé dans le PATH ou dans le dossier de travail.</translation>
    </message>
    <message>
        <source>The working directory must be a full path.</source>
        <translation>Le dossier de travail doit être un chemin complet.</translation>
    </message>
    <message>
        <source>A document or folder in the desktop menu takes no parameters.</source>
        <translation>Un document ou un dossier du menu du bureau ne prend pas de paramètres.</translation>
    </message>
    <message>
        <source>A desktop entry takes no parameters: it starts as the menu starts it.</source>
        <translation>Une entrée de bureau ne prend pas de paramètres&#xa0;: elle démarre comme le menu la démarre.</translation>
    </message>
    <message>
        <source>The desktop entry cannot be read, or names no program to start.</source>
        <translation>L’entrée de bureau ne peut pas être lue, ou ne nomme aucun programme à démarrer.</translation>
    </message>
    <message>
        <source>The program&apos;s path holds both % and =, and a desktop entry cannot start such a program.</source>
        <translation>Le chemin du programme contient à la fois % et =, et une entrée de bureau ne peut pas démarrer un tel programme.</translation>
    </message>
    <message>
        <source>The desktop menu&apos;s folder of entries could not be written.</source>
        <translation>Le dossier des entrées du menu du bureau n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The desktop menu already holds 1,000 entries of this name; give the item another description.</source>
        <translation>Le menu du bureau contient déjà 1 000 entrées de ce nom&#xa0;; donnez une autre description à l’élément.</translation>
    </message>
    <message>
        <source>Quorlane runs in a sandbox (Flatpak or snap), and the desktop menu (qorn-shell) serves no program in one: what it added to the menu would start outside the sandbox.</source>
        <translation>Quorlane s’exécute dans un bac à sable (Flatpak ou snap), et le menu du bureau (qorn-shell) ne sert aucun programme qui s’y trouve&#xa0;: ce qu’il ajouterait au menu démarrerait hors du bac à sable.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer: it is not installed, could not start or is not responding.</source>
        <translation>Le menu du bureau (qorn-shell) n’a pas répondu&#xa0;: il n’est pas installé, n’a pas pu démarrer ou ne répond pas.</translation>
    </message>
    <message>
        <source>The desktop menu (qorn-shell) did not answer within a second.</source>
        <translation>Le menu du bureau (qorn-shell) n’a pas répondu en une seconde.</translation>
    </message>
</context>
<context>
    <name>Signals</name>
    <message>
        <source>the end of the session did not finish in time; the program ends without it</source>
        <translation>la fin de session ne s’est pas achevée à temps&#xa0;; le programme se termine sans elle</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Cannot open the group %s: a program that is not Quorlane has taken its name on the session bus.</source>
        <translation>Impossible d’ouvrir le groupe %s&#xa0;: un programme qui n’est pas Quorlane a pris son nom sur le bus de session.</translation>
    </message>
    <message>
        <source>Cannot open the group %s: it is open in a program that does not respond.</source>
        <translation>Impossible d’ouvrir le groupe %s&#xa0;: il est ouvert dans un programme qui ne répond pas.</translation>
    </message>
    <message>
        <source>qorn: %s
</source>
        <translation>qorn&#xa0;: %s
</translation>
    </message>
</context>
<context>
    <name>WaylandActivation</name>
    <message>
        <source>the program&apos;s own path cannot be read</source>
        <translation>le chemin du programme lui-même ne peut pas être lu</translation>
    </message>
    <message>
        <source>qorn: cannot load the activation module, so started programs get no activation token: %s
</source>
        <translation>qorn&#xa0;: impossible de charger le module d’activation, les programmes démarrés ne reçoivent donc pas de jeton d’activation&#xa0;: %s
</translation>
    </message>
    <message>
        <source>qorn: the activation module lacks its entry, so started programs get no activation token: %s
</source>
        <translation>qorn&#xa0;: il manque au module d’activation son point d’entrée, les programmes démarrés ne reçoivent donc pas de jeton d’activation&#xa0;: %s
</translation>
    </message>
</context>
</TS>
