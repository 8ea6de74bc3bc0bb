<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Device</name>
    <message>
        <location filename="../../services/Device.cpp" line="58"/>
        <location filename="../../services/Device.cpp" line="96"/>
        <source>No name defined</source>
        <translation>Aucun nom défini</translation>
    </message>
    <message>
        <location filename="../../services/Device.cpp" line="197"/>
        <source>No serial number</source>
        <translation>Aucun numéro de série</translation>
    </message>
</context>
<context>
    <name>FormContentEditor</name>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="14"/>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="420"/>
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="53"/>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="397"/>
        <source>&amp;Device</source>
        <translation>&amp;Appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="65"/>
        <source>Save changes to Corvane device</source>
        <translation>Enregistrer les modifications sur l&apos;appareil Corvane</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="68"/>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="122"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="84"/>
        <source>Tab</source>
        <translation>Onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="96"/>
        <source>Create a new tab</source>
        <translation>Créer un nouvel onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="99"/>
        <location filename="../../mainwindow/FormContentEditor.ui" line="172"/>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="112"/>
        <source>Rename the currently displayed tab</source>
        <translation>Renommer l&apos;onglet affiché</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="115"/>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="128"/>
        <source>Copy current tab content to a new tab</source>
        <translation>Copier le contenu de l&apos;onglet actuel dans un nouvel onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="131"/>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="144"/>
        <source>Remove the currently displayed tab and all the passwords it contains</source>
        <translation>Supprimer l&apos;onglet affiché et tous les mots de passe qu&apos;il contient</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="147"/>
        <location filename="../../mainwindow/FormContentEditor.ui" line="204"/>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="157"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="169"/>
        <source>Create a new password record</source>
        <translation>Créer un nouvel enregistrement de mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="185"/>
        <source>Edit the currently selected password record</source>
        <translation>Modifier l&apos;enregistrement de mot de passe sélectionné</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="188"/>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="201"/>
        <source>Remove the currently selected password record</source>
        <translation>Supprimer l&apos;enregistrement de mot de passe sélectionné</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="214"/>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="223"/>
        <source>Clear clipboard content to clear any confidential data</source>
        <translation>Vider le presse-papiers pour effacer toute donnée confidentielle</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="226"/>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="286"/>
        <source>Search:</source>
        <translation>Rechercher&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="312"/>
        <source>Go to previous result</source>
        <translation>Aller au résultat précédent</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="315"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="325"/>
        <source>Go to next result</source>
        <translation>Aller au résultat suivant</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="328"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="338"/>
        <source>Search in all tabs</source>
        <translation>Rechercher dans tous les onglets</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="385"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="407"/>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="186"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="420"/>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="428"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="439"/>
        <source>&amp;Export current tab as CSV...</source>
        <translation>&amp;Exporter l&apos;onglet actuel au format CSV...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="450"/>
        <source>&amp;Import CSV file...</source>
        <translation>&amp;Importer un fichier CSV...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="458"/>
        <source>&amp;Show device information</source>
        <translation>&amp;Afficher les informations de l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="466"/>
        <source>&amp;Configure device...</source>
        <translation>&amp;Configurer l&apos;appareil...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="474"/>
        <source>&amp;Check for update</source>
        <translation>&amp;Rechercher une mise à jour</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="482"/>
        <source>Co&amp;py device...</source>
        <translation>Co&amp;pier l&apos;appareil...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="490"/>
        <source>&amp;Erase device...</source>
        <translation>&amp;Effacer l&apos;appareil...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="498"/>
        <source>&amp;Open Corvane...</source>
        <translation>&amp;Ouvrir le Corvane...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="506"/>
        <source>&amp;Pelmora Help</source>
        <translation>&amp;Aide de Pelmora</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="514"/>
        <source>Pelmora &amp;website</source>
        <translation>&amp;Site web de Pelmora</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="90"/>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="522"/>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="530"/>
        <source>&amp;Lock application</source>
        <translation>&amp;Verrouiller l&apos;application</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.ui" line="533"/>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="80"/>
        <source>Welcome!</source>
        <translation>Bienvenue&#x202f;!</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="82"/>
        <source>Reading device memories...</source>
        <translation>Lecture des mémoires de l&apos;appareil...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="83"/>
        <source>Writing device memories...</source>
        <translation>Écriture des mémoires de l&apos;appareil...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="84"/>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="85"/>
        <source>Insert master password</source>
        <translation>Saisir le mot de passe maître</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="86"/>
        <source>Detected devices</source>
        <translation>Appareils détectés</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="87"/>
        <source>Pelmora license and news</source>
        <translation>Licence et actualités de Pelmora</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="88"/>
        <source>Device information</source>
        <translation>Informations sur l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="89"/>
        <source>Configure device</source>
        <translation>Configurer l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="93"/>
        <source>Device erasing wizard</source>
        <translation>Assistant d&apos;effacement d&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="94"/>
        <source>Erasing confirmation</source>
        <translation>Confirmation de l&apos;effacement</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="95"/>
        <source>Successful erasure</source>
        <translation>Effacement réussi</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="96"/>
        <source>Device copy wizard</source>
        <translation>Assistant de copie d&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="97"/>
        <source>Read source device content</source>
        <translation>Lire le contenu de l&apos;appareil source</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="98"/>
        <source>Write content to target device</source>
        <translation>Écrire le contenu sur l&apos;appareil cible</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="99"/>
        <source>Successful device duplication</source>
        <translation>Duplication de l&apos;appareil réussie</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="100"/>
        <source>Application is locked</source>
        <translation>L&apos;application est verrouillée</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="101"/>
        <source>Import a CSV file</source>
        <translation>Importer un fichier CSV</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="123"/>
        <source>Set/change the master password then save</source>
        <translation>Définir/modifier le mot de passe maître puis enregistrer</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="263"/>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="278"/>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="337"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="208"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="336"/>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="263"/>
        <source>You are currently in a subview of the application.
Use the buttons at the bottom of the view to exit.</source>
        <translation>Vous êtes actuellement dans une sous-vue de l&apos;application.
Utilisez les boutons en bas de la vue pour en sortir.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="338"/>
        <source>A transfer with the device is running.
Wait for its end before quitting, or the device memories may be left damaged.</source>
        <translation>Un transfert avec l&apos;appareil est en cours.
Attendez sa fin avant de quitter, sinon les mémoires de l&apos;appareil risquent d&apos;être endommagées.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="278"/>
        <source>You did not write your modifications to the device.
Do you really want to quit?</source>
        <translation>Vous n&apos;avez pas écrit vos modifications sur l&apos;appareil.
Voulez-vous vraiment quitter&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="406"/>
        <source>Available memory: %1%</source>
        <translation>Mémoire disponible&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditor.cpp" line="420"/>
        <source>Pelmora [unsaved data]</source>
        <translation>Pelmora [données non enregistrées]</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="77"/>
        <source>Could not open the file &apos;%1&apos; in read mode (%2).</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;» en lecture (%2).</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="93"/>
        <source>Could not import the CSV file &apos;%1&apos; (%2).</source>
        <translation>Impossible d&apos;importer le fichier CSV «&#xa0;%1&#xa0;» (%2).</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="105"/>
        <source>Success</source>
        <comment>CSV file importation</comment>
        <translation>Succès</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="105"/>
        <source>CSV data were successfully imported.</source>
        <translation>Les données CSV ont été importées.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="115"/>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="153"/>
        <source>Export a CSV file</source>
        <translation>Exporter un fichier CSV</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="128"/>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="136"/>
        <source>Could not export the CSV file &apos;%1&apos; (%2).</source>
        <translation>Impossible d&apos;exporter le fichier CSV «&#xa0;%1&#xa0;» (%2).</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="139"/>
        <source>Success</source>
        <comment>CSV file exportation</comment>
        <translation>Succès</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="139"/>
        <source>The current tab passwords were successfully exported to a CSV file.</source>
        <translation>Les mots de passe de l&apos;onglet actuel ont été exportés dans un fichier CSV.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="153"/>
        <source>The file &apos;%1&apos; already exists.
Do you want to replace it?</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» existe déjà.
Voulez-vous le remplacer&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorCsv.cpp" line="163"/>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="72"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="43"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="475"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="43"/>
        <source>Could not open the connected device.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil connecté.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="55"/>
        <source>Opening a device</source>
        <translation>Ouverture d&apos;un appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="56"/>
        <source>You have made some modifications to the currently displayed data without saving them.
Do you confirm overwriting such unsaved data with the content of the newly opened device?</source>
        <translation>Vous avez modifié les données affichées sans les enregistrer.
Confirmez-vous le remplacement de ces données non enregistrées par le contenu de l&apos;appareil à ouvrir&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="209"/>
        <source>Device main and backup memories do not have the same content. This is likely due to a power outage during previous device writing.
Do you want to display the main memory content?

Select &apos;Yes&apos; to try with main memory or &apos;No&apos; to try with backup memory.
If the memory you selected does not contain the expected data, re-read the device then try the other memory.</source>
        <translation>La mémoire principale et la mémoire de secours de l&apos;appareil n&apos;ont pas le même contenu. Cela est probablement dû à une coupure de courant lors d&apos;une écriture précédente sur l&apos;appareil.
Voulez-vous afficher le contenu de la mémoire principale&#x202f;?

Choisissez «&#xa0;Oui&#xa0;» pour essayer avec la mémoire principale ou «&#xa0;Non&#xa0;» pour essayer avec la mémoire de secours.
Si la mémoire choisie ne contient pas les données attendues, relisez l&apos;appareil puis essayez l&apos;autre mémoire.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="53"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="174"/>
        <source>Failed to decrypt data, aborting.</source>
        <translation>Échec du déchiffrement des données, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="248"/>
        <source>Failed to decrypt data. Make sure you provided the correct password.</source>
        <translation>Échec du déchiffrement des données. Vérifiez que vous avez saisi le bon mot de passe.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="372"/>
        <source>Confirm saving device</source>
        <translation>Confirmer l&apos;enregistrement sur l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="370"/>
        <source>Save changes to the device &apos;%1&apos;?
All device current data will be overwritten.</source>
        <translation>Enregistrer les modifications sur l&apos;appareil «&#xa0;%1&#xa0;»&#x202f;?
Toutes les données actuelles de l&apos;appareil seront écrasées.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="337"/>
        <source>The content of this device is damaged: only part of it could be read.
Tabs read: %1. Records read: %2.
Saving to the device will replace the damaged content with what is shown.</source>
        <translation>Le contenu de cet appareil est endommagé&#xa0;: seule une partie a pu être lue.
Onglets lus&#xa0;: %1. Enregistrements lus&#xa0;: %2.
L&apos;enregistrement sur l&apos;appareil remplacera le contenu endommagé par ce qui est affiché.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="394"/>
        <source>There is not enough room in device memory. Please remove some passwords.</source>
        <translation>Il n&apos;y a pas assez de place dans la mémoire de l&apos;appareil. Veuillez supprimer des mots de passe.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="105"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="400"/>
        <source>Failed to encrypt data, aborting.</source>
        <translation>Échec du chiffrement des données, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="80"/>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="29"/>
        <source>Device access error</source>
        <translation>Erreur d&apos;accès à l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="80"/>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="29"/>
        <source>Could not retrieve the device backup disable flag.</source>
        <translation>Impossible de lire l&apos;option de désactivation de la sauvegarde de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="87"/>
        <source>Device backup disabled</source>
        <translation>Sauvegarde désactivée sur l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="88"/>
        <source>The selected target device can&apos;t be used as backup.
This feature can be configured through the device configuration menu of the application.

Please insert another target device or enable the backup feature on the current target device.</source>
        <translation>L&apos;appareil cible sélectionné ne peut pas servir de sauvegarde.
Cette fonction se règle dans le menu de configuration de l&apos;appareil de l&apos;application.

Veuillez brancher un autre appareil cible ou activer la fonction de sauvegarde sur l&apos;appareil cible actuel.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="117"/>
        <source>identical</source>
        <comment>master password for device copy wizard</comment>
        <translation>identiques</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="118"/>
        <source>different</source>
        <comment>master password for device copy wizard</comment>
        <translation>différents</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="123"/>
        <source>Please confirm the device duplication settings.&lt;br /&gt;&lt;br /&gt;Source device name: &lt;b&gt;%1&lt;/b&gt;&lt;br /&gt;Target device name: &lt;b&gt;%2&lt;/b&gt;&lt;br /&gt;Source and target devices master password are &lt;b&gt;%3&lt;/b&gt;.&lt;br /&gt;&lt;br /&gt;Do you want to continue?</source>
        <translation>Veuillez confirmer les paramètres de duplication de l&apos;appareil.&lt;br /&gt;&lt;br /&gt;Nom de l&apos;appareil source&#xa0;: &lt;b&gt;%1&lt;/b&gt;&lt;br /&gt;Nom de l&apos;appareil cible&#xa0;: &lt;b&gt;%2&lt;/b&gt;&lt;br /&gt;Les mots de passe maîtres des appareils source et cible sont &lt;b&gt;%3&lt;/b&gt;.&lt;br /&gt;&lt;br /&gt;Voulez-vous continuer&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceCopy.cpp" line="128"/>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="63"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="454"/>
        <source>Write error</source>
        <translation>Erreur d&apos;écriture</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="64"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="455"/>
        <source>Data could not be successfully written. Please retry.
Consider changing the device if this error is still occurring.</source>
        <translation>Les données n&apos;ont pas pu être écrites correctement. Veuillez réessayer.
Si cette erreur persiste, envisagez de changer d&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceManagement.cpp" line="72"/>
        <source>Could not write the device name.</source>
        <translation>Impossible d&apos;écrire le nom de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="467"/>
        <source>Write success</source>
        <translation>Écriture réussie</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="468"/>
        <source>All data were successfully written.
You can safely remove the device if you want.</source>
        <translation>Toutes les données ont été écrites avec succès.
Vous pouvez retirer l&apos;appareil en toute sécurité si vous le souhaitez.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="483"/>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="498"/>
        <source>Could not make the device LED blink, aborting.</source>
        <translation>Impossible de faire clignoter le voyant de l&apos;appareil, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="485"/>
        <source>Could not read the device main memory, aborting.</source>
        <translation>Impossible de lire la mémoire principale de l&apos;appareil, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="487"/>
        <source>Could not read the device backup memory, aborting.</source>
        <translation>Impossible de lire la mémoire de secours de l&apos;appareil, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="489"/>
        <source>Could not stop device led from blinking, aborting.</source>
        <translation>Impossible d&apos;arrêter le clignotement du voyant de l&apos;appareil, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="500"/>
        <source>Could not stop the device LED from blinking, aborting.</source>
        <translation>Impossible d&apos;arrêter le clignotement du voyant de l&apos;appareil, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="502"/>
        <source>Could not configure the access to the main memory, aborting.</source>
        <translation>Impossible de configurer l&apos;accès à la mémoire principale, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="504"/>
        <source>Could not configure the access to the backup memory, aborting.</source>
        <translation>Impossible de configurer l&apos;accès à la mémoire de secours, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="506"/>
        <source>Could not write data to the main memory, aborting.</source>
        <translation>Impossible d&apos;écrire les données dans la mémoire principale, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="508"/>
        <source>Could not write data to the backup memory, aborting.</source>
        <translation>Impossible d&apos;écrire les données dans la mémoire de secours, opération abandonnée.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="83"/>
        <source>New password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="95"/>
        <source>Edit password</source>
        <translation>Modifier le mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="128"/>
        <source>Remove password</source>
        <translation>Supprimer le mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="129"/>
        <source>Do you really want to remove the password called &apos;%1&apos;?</source>
        <translation>Voulez-vous vraiment supprimer le mot de passe nommé «&#xa0;%1&#xa0;»&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="145"/>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="157"/>
        <source>Insert tab name</source>
        <translation>Saisir le nom de l&apos;onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="145"/>
        <source>Enter the tab name:</source>
        <translation>Saisissez le nom de l&apos;onglet&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="145"/>
        <source>New tab</source>
        <translation>Nouvel onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="151"/>
        <source>Insert new name</source>
        <translation>Saisir le nouveau nom</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="151"/>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="157"/>
        <source>New tab name:</source>
        <translation>Nouveau nom de l&apos;onglet&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="157"/>
        <source> - Copy</source>
        <translation> - Copie</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="206"/>
        <source>Remove tab</source>
        <translation>Supprimer l&apos;onglet</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="207"/>
        <source>Do you really want to remove the tab called &apos;%1&apos; and all its content?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;onglet nommé «&#xa0;%1&#xa0;» et tout son contenu&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="409"/>
        <source>Text search</source>
        <translation>Recherche de texte</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorTabs.cpp" line="409"/>
        <source>No matching text was found.</source>
        <translation>Aucun texte correspondant n&apos;a été trouvé.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="129"/>
        <source>Searching for an update</source>
        <translation>Recherche d&apos;une mise à jour</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="134"/>
        <source>Searching for an update on the server...
This operation will take less than 5 seconds.</source>
        <translation>Recherche d&apos;une mise à jour sur le serveur...
Cette opération prendra moins de 5 secondes.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="142"/>
        <source>Update check</source>
        <translation>Vérification des mises à jour</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="143"/>
        <source>Failed to retrieve the update information from the server.
Please check your network configuration and retry.</source>
        <translation>Impossible d&apos;obtenir les informations de mise à jour du serveur.
Veuillez vérifier votre configuration réseau et réessayer.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="157"/>
        <source>A program update is available (the new version is %1, you are currently using the version %2).
Do you want to download it from the website?</source>
        <translation>Une mise à jour du programme est disponible (la nouvelle version est %1, vous utilisez actuellement la version %2).
Voulez-vous la télécharger depuis le site web&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="160"/>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="166"/>
        <source>No update found</source>
        <translation>Aucune mise à jour trouvée</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="166"/>
        <source>No update is available, you are using the latest version.</source>
        <translation>Aucune mise à jour n&apos;est disponible, vous utilisez la dernière version.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="181"/>
        <source>Copyright &amp;copy; 2016-%1 the publisher of Pelmora. All rights reserved.&lt;br /&gt;&lt;br /&gt;Build date: %2 %3&lt;br /&gt;Application version: %4&lt;br /&gt;Qt version: %5&lt;br /&gt;&lt;br /&gt;This application is using Qt framework under &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;LGPLv3 license&lt;/a&gt;.</source>
        <translation>Copyright &amp;copy; 2016-%1 l&apos;éditeur de Pelmora. Tous droits réservés.&lt;br /&gt;&lt;br /&gt;Date de compilation&#xa0;: %2 %3&lt;br /&gt;Version de l&apos;application&#xa0;: %4&lt;br /&gt;Version de Qt&#xa0;: %5&lt;br /&gt;&lt;br /&gt;Cette application utilise le framework Qt sous &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;licence LGPLv3&lt;/a&gt;.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorApplicationServices.cpp" line="180"/>
        <source>MMM d yyyy</source>
        <extracomment>The build date in the About box, as a QDate format.</extracomment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="420"/>
        <source>The settings file cannot be written:
%1
The save cannot be made safely without it: nothing was written to the device.</source>
        <translation>Le fichier de paramètres ne peut pas être écrit&#xa0;:
%1
Sans lui, l&apos;enregistrement ne peut pas se faire en toute sécurité&#xa0;: rien n&apos;a été écrit sur l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="510"/>
        <source>The settings file cannot be written:
%1
The save cannot be made safely without it: the writing stopped after one device memory, and the other one was left as it was.</source>
        <translation>Le fichier de paramètres ne peut pas être écrit&#xa0;:
%1
Sans lui, l&apos;enregistrement ne peut pas se faire en toute sécurité&#xa0;: l&apos;écriture s&apos;est arrêtée après une mémoire de l&apos;appareil, et l&apos;autre a été laissée telle quelle.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="253"/>
        <source>The main memory holds no complete image: a save to this device was probably cut short.
The backup memory holds one, which this password opens: read the device again and choose the backup memory.</source>
        <translation>La mémoire principale ne contient aucune image complète&#xa0;: un enregistrement sur cet appareil a sans doute été interrompu.
La mémoire de secours en contient une, que ce mot de passe ouvre&#xa0;: relisez l&apos;appareil et choisissez la mémoire de secours.</translation>
    </message>
    <message>
        <location filename="../../mainwindow/FormContentEditorDeviceOperations.cpp" line="256"/>
        <source>The backup memory holds no complete image: a save to this device was probably cut short.
The main memory holds one, which this password opens: read the device again and choose the main memory.</source>
        <translation>La mémoire de secours ne contient aucune image complète&#xa0;: un enregistrement sur cet appareil a sans doute été interrompu.
La mémoire principale en contient une, que ce mot de passe ouvre&#xa0;: relisez l&apos;appareil et choisissez la mémoire principale.</translation>
    </message>
</context>
<context>
    <name>PasswordTable</name>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="109"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="109"/>
        <source>ID / Login / Email</source>
        <translation>Identifiant / Nom d&apos;utilisateur / E-mail</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="109"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="109"/>
        <source>Web site / URL</source>
        <translation>Site web / URL</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="109"/>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="116"/>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="117"/>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="118"/>
        <source>Duplicate row into tab...</source>
        <translation>Dupliquer la ligne dans l&apos;onglet...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="120"/>
        <source>Move row to tab...</source>
        <translation>Déplacer la ligne vers l&apos;onglet...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTable.cpp" line="129"/>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
</context>
<context>
    <name>PasswordTablePasswordItem</name>
    <message>
        <location filename="../../mainwindow/PasswordTablePasswordItem.cpp" line="132"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTablePasswordItem.cpp" line="200"/>
        <source>Hide password</source>
        <translation>Masquer le mot de passe</translation>
    </message>
    <message>
        <location filename="../../mainwindow/PasswordTablePasswordItem.cpp" line="200"/>
        <source>Show password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../services/CsvParser.cpp" line="526"/>
        <source>Comma Separated Value (*.csv *.CSV)</source>
        <translation>Valeurs séparées par des virgules (*.csv *.CSV)</translation>
    </message>
    <message>
        <location filename="../../services/PasswordGenerator.cpp" line="36"/>
        <source>very weak</source>
        <translation>très faible</translation>
    </message>
    <message>
        <location filename="../../services/PasswordGenerator.cpp" line="37"/>
        <source>weak</source>
        <translation>faible</translation>
    </message>
    <message>
        <location filename="../../services/PasswordGenerator.cpp" line="38"/>
        <source>average</source>
        <translation>moyenne</translation>
    </message>
    <message>
        <location filename="../../services/PasswordGenerator.cpp" line="39"/>
        <source>good</source>
        <translation>bonne</translation>
    </message>
    <message>
        <location filename="../../services/PasswordGenerator.cpp" line="40"/>
        <source>excellent</source>
        <translation>excellente</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="539"/>
        <source>File size is too small to contain meaningful data.</source>
        <translation>Le fichier est trop petit pour contenir des données utiles.</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="544"/>
        <source>The file is too large to hold password data (more than %1 MiB).</source>
        <translation>Le fichier est trop grand pour contenir des mots de passe (plus de %1&#xa0;Mio).</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="479"/>
        <source>The quoted field that starts on line %1 has no closing quote.</source>
        <translation>Le champ entre guillemets qui commence à la ligne %1 n&apos;a pas de guillemet fermant.</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="493"/>
        <source>No name provided %1</source>
        <translation>Aucun nom fourni %1</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="422"/>
        <source>The file holds more password data than the device memory can store, even empty: the records up to line %1 already need more than %2 bytes.</source>
        <translation>Le fichier contient plus de données de mots de passe que la mémoire de l&apos;appareil ne peut en stocker, même vide&#xa0;: les enregistrements jusqu&apos;à la ligne %1 demandent déjà plus de %2&#xa0;octets.</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="577"/>
        <source>The file is read-only.</source>
        <translation>Le fichier est en lecture seule.</translation>
    </message>
    <message>
        <location filename="../../services/CsvParser.cpp" line="446"/>
        <source>The header line has more than %1 columns.</source>
        <translation>La ligne d&apos;en-tête a plus de %1&#xa0;colonnes.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <location filename="../../platform/RegularFile.cpp" line="34"/>
        <location filename="../../platform/RegularFile.cpp" line="47"/>
        <source>It is not a regular file but a directory, a device, a pipe or a socket.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire mais un dossier, un périphérique, un tube ou une socket.</translation>
    </message>
    <message>
        <location filename="../../platform/RegularFile.cpp" line="99"/>
        <source>It is not a regular file but a directory, a device, a pipe or a socket: it was left as it is.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire mais un dossier, un périphérique, un tube ou une socket&#xa0;: il a été laissé tel quel.</translation>
    </message>
    <message>
        <location filename="../../platform/RegularFile.cpp" line="112"/>
        <source>Something else took this name while the file was written: it was left as it is.</source>
        <translation>Autre chose a pris ce nom pendant l&apos;écriture du fichier&#xa0;: il a été laissé tel quel.</translation>
    </message>
</context>
<context>
    <name>ViewContentApplicationLicense</name>
    <message>
        <location filename="../../views/application/ViewContentApplicationLicense.ui" line="33"/>
        <source>I accept the terms in the License Agreement</source>
        <translation>J&apos;accepte les termes du contrat de licence</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLicense.ui" line="71"/>
        <source>I accept</source>
        <translation>J&apos;accepte</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLicense.ui" line="81"/>
        <source>I decline</source>
        <translation>Je refuse</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLicense.cpp" line="74"/>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLicense.cpp" line="75"/>
        <source>This is the first time you run the Corvane application. Do you want to read the &quot;getting started&quot; documentation?

You can always access this documentation and much more from the application Help menu.</source>
        <translation>C&apos;est la première fois que vous lancez l&apos;application Corvane. Voulez-vous lire la documentation «&#xa0;prise en main&#xa0;»&#x202f;?

Vous pouvez toujours accéder à cette documentation et à bien plus depuis le menu Aide de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>ViewContentApplicationLocked</name>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.ui" line="87"/>
        <source>Insert password:</source>
        <translation>Saisissez le mot de passe&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.ui" line="140"/>
        <location filename="../../views/application/ViewContentApplicationLocked.cpp" line="67"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.ui" line="147"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.ui" line="167"/>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.ui" line="193"/>
        <source>You can configure or disable the application auto locking feature from the Settings menu.</source>
        <translation>Vous pouvez régler ou désactiver le verrouillage automatique de l&apos;application dans le menu Paramètres.</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.cpp" line="67"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.cpp" line="75"/>
        <source>Wrong master password</source>
        <translation>Mot de passe maître erroné</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentApplicationLocked.cpp" line="75"/>
        <source>Wrong master password, please retry.
You can also quit the application.</source>
        <translation>Mot de passe maître erroné, veuillez réessayer.
Vous pouvez aussi quitter l&apos;application.</translation>
    </message>
</context>
<context>
    <name>ViewContentConfigureDevice</name>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="49"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="70"/>
        <source>Set name:</source>
        <translation>Nom à donner&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="83"/>
        <source>You can customize your device name as many times as you want.</source>
        <translation>Vous pouvez changer le nom de votre appareil autant de fois que vous le voulez.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="96"/>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="102"/>
        <source>Prevent using this device as a backup target</source>
        <translation>Empêcher d&apos;utiliser cet appareil comme cible de sauvegarde</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="109"/>
        <source>Prevent this device to be selected as the target device during the Device Copy wizard. Then, the wizard would be interrupted before this device content would be overwritten.</source>
        <translation>Empêche de choisir cet appareil comme appareil cible dans l&apos;assistant de copie d&apos;appareil&#xa0;: l&apos;assistant s&apos;arrêterait alors avant que le contenu de cet appareil soit écrasé.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="160"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.ui" line="167"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="77"/>
        <source>Name too long</source>
        <translation>Nom trop long</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="78"/>
        <source>Device name is limited to %1 ASCII characters (some UTF-8 characters can use several ASCII characters).
Please retry with a shorter name.</source>
        <translation>Le nom de l&apos;appareil est limité à %1 caractères ASCII (certains caractères UTF-8 en occupent plusieurs).
Veuillez réessayer avec un nom plus court.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="57"/>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="61"/>
        <source>Device access error</source>
        <translation>Erreur d&apos;accès à l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="57"/>
        <source>Could not write the device name.</source>
        <translation>Impossible d&apos;écrire le nom de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="61"/>
        <source>Could not write the device backup disable flag.</source>
        <translation>Impossible d&apos;écrire l&apos;option de désactivation de la sauvegarde de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="63"/>
        <source>Success</source>
        <comment>Device configuration</comment>
        <translation>Succès</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentConfigureDevice.cpp" line="63"/>
        <source>The device configuration was successfully updated.</source>
        <translation>La configuration de l&apos;appareil a bien été mise à jour.</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceCopyWizardPage1</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="88"/>
        <source>This wizard will allow you to duplicate the content of a device to another device.</source>
        <translation>Cet assistant vous permet de dupliquer le contenu d&apos;un appareil sur un autre appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="98"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Warning:&lt;/span&gt; the target device content will be overwritten.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Attention&#xa0;:&lt;/span&gt; le contenu de l&apos;appareil cible sera écrasé.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="111"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click the &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; button to continue.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Cliquez sur le bouton &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt; pour continuer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="168"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="175"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage1.ui" line="185"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceCopyWizardPage2</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="82"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please plug the source device (the device to copy data from), enter its master password below then press the &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; button.&lt;/p&gt;&lt;p&gt;If more than one device is connected, you will be asked to choose which one is the source device.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Veuillez brancher l&apos;appareil source (celui dont les données seront copiées), saisir son mot de passe maître ci-dessous puis appuyer sur le bouton &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt;.&lt;/p&gt;&lt;p&gt;Si plusieurs appareils sont connectés, vous devrez choisir lequel est l&apos;appareil source.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="111"/>
        <source>Enter the source device master password:</source>
        <translation>Saisissez le mot de passe maître de l&apos;appareil source&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="143"/>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.cpp" line="57"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="197"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="204"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.ui" line="214"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage2.cpp" line="57"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceCopyWizardPage3</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="82"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The content of the source device has been successfully retrieved. You can now unplug the source device and plug the target device (the device the retrieved content will be copied to).&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Warning:&lt;/span&gt; the target device current content will be overwritten.&lt;/p&gt;&lt;p&gt;If more than one device is connected, you will be asked to choose which one is the target device.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Le contenu de l&apos;appareil source a bien été récupéré. Vous pouvez maintenant débrancher l&apos;appareil source et brancher l&apos;appareil cible (celui sur lequel le contenu récupéré sera copié).&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Attention&#xa0;:&lt;/span&gt; le contenu actuel de l&apos;appareil cible sera écrasé.&lt;/p&gt;&lt;p&gt;Si plusieurs appareils sont connectés, vous devrez choisir lequel est l&apos;appareil cible.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="111"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enter the target device master password or leave blank to use the same master password than the source device, then click the &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; button:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Saisissez le mot de passe maître de l&apos;appareil cible, ou laissez le champ vide pour garder le mot de passe maître de l&apos;appareil source, puis cliquez sur le bouton &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt;&#xa0;:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="139"/>
        <source>Leave blank to use the source device master password</source>
        <translation>Laisser vide pour garder le mot de passe maître de l&apos;appareil source</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="146"/>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.cpp" line="58"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="207"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="214"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.ui" line="224"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.cpp" line="58"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage3.cpp" line="82"/>
        <source>Password strength: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Robustesse du mot de passe&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceCopyWizardPage4</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage4.ui" line="88"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The source device content has been successfully duplicated into the target device.&lt;/p&gt;&lt;p&gt;You can safely unplug the device(s).&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Le contenu de l&apos;appareil source a bien été dupliqué sur l&apos;appareil cible.&lt;/p&gt;&lt;p&gt;Vous pouvez débrancher le ou les appareils en toute sécurité.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage4.ui" line="142"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage4.ui" line="152"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceCopyWizardPage4.ui" line="159"/>
        <source>Exit</source>
        <translation>Terminer</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceErasingWizardPage1</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage1.ui" line="73"/>
        <source>This wizard allows you to fully erase a device content.</source>
        <translation>Cet assistant vous permet d&apos;effacer entièrement le contenu d&apos;un appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage1.ui" line="83"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Warning:&lt;/span&gt; the device content will be lost with no possibility to retrieve it.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Attention&#xa0;:&lt;/span&gt; le contenu de l&apos;appareil sera perdu sans aucune possibilité de le récupérer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage1.ui" line="96"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click the &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; button to continue.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Cliquez sur le bouton &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt; pour continuer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage1.ui" line="150"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage1.ui" line="160"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceErasingWizardPage2</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="73"/>
        <source>Please connect the device to erase.</source>
        <translation>Veuillez brancher l&apos;appareil à effacer.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="80"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Warning:&lt;/span&gt; the device content will be lost with no possibility to retrieve it.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Attention&#xa0;:&lt;/span&gt; le contenu de l&apos;appareil sera perdu sans aucune possibilité de le récupérer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="90"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the confirmation box and click the &lt;span style=&quot; font-weight:600;&quot;&gt;Next&lt;/span&gt; button to continue.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Cochez la case de confirmation et cliquez sur le bouton &lt;span style=&quot; font-weight:600;&quot;&gt;Suivant&lt;/span&gt; pour continuer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="116"/>
        <source>Also reset the device name</source>
        <translation>Réinitialiser aussi le nom de l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="123"/>
        <source>I confirm I want to irreversibly delete the device content</source>
        <translation>Je confirme vouloir effacer définitivement le contenu de l&apos;appareil</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="171"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage2.ui" line="181"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceErasingWizardPage3</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage3.ui" line="73"/>
        <source>The device content has been successfully erased.</source>
        <translation>Le contenu de l&apos;appareil a bien été effacé.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage3.ui" line="80"/>
        <source>You can safely unplug the device.</source>
        <translation>Vous pouvez débrancher l&apos;appareil en toute sécurité.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceErasingWizardPage3.ui" line="128"/>
        <source>Exit</source>
        <translation>Terminer</translation>
    </message>
</context>
<context>
    <name>ViewContentDeviceSelection</name>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.ui" line="61"/>
        <source>Select the device to use. Make sure at least one Corvane is connected to the computer.</source>
        <translation>Sélectionnez l&apos;appareil à utiliser. Vérifiez qu&apos;au moins un Corvane est connecté à l&apos;ordinateur.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.ui" line="71"/>
        <source>Click on a device to make it blink.</source>
        <translation>Cliquez sur un appareil pour faire clignoter son voyant.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.ui" line="131"/>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.ui" line="144"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.cpp" line="214"/>
        <source>Could not stop the device with USB serial number &apos;%1&apos; LED from blinking.</source>
        <translation>Impossible d&apos;arrêter le clignotement du voyant de l&apos;appareil dont le numéro de série USB est «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.cpp" line="233"/>
        <source>Could not make the device LED blink.</source>
        <translation>Impossible de faire clignoter le voyant de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentDeviceSelection.cpp" line="379"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>ViewContentImportCSVFile</name>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="61"/>
        <source>CSV file to import</source>
        <translation>Fichier CSV à importer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="67"/>
        <source>Select file...</source>
        <translation>Choisir un fichier...</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="80"/>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="64"/>
        <source>No file selected.</source>
        <translation>Aucun fichier choisi.</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="96"/>
        <source>CSV file settings</source>
        <translation>Réglages du fichier CSV</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="117"/>
        <source>Fields separator:</source>
        <translation>Séparateur de champs&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="158"/>
        <source>File format:</source>
        <translation>Format du fichier&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="190"/>
        <source>Destination tab</source>
        <translation>Onglet de destination</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="196"/>
        <source>Create a new tab</source>
        <translation>Créer un nouvel onglet</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="221"/>
        <source>New tab name:</source>
        <translation>Nom du nouvel onglet&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="228"/>
        <source>Please insert a name</source>
        <translation>Saisissez un nom</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="238"/>
        <source>Import to an existing tab</source>
        <translation>Importer dans un onglet existant</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="278"/>
        <source>Select tab:</source>
        <translation>Onglet&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="298"/>
        <source>Yet-existing passwords with the same name will be replaced by the ones from the CSV file. Otherwise, if this checkbox is not checked, all imported passwords will be added to the tab without removing old occurrences.</source>
        <translation>Les mots de passe déjà présents portant le même nom seront remplacés par ceux du fichier CSV. Sinon, si cette case n&apos;est pas cochée, tous les mots de passe importés seront ajoutés à l&apos;onglet sans supprimer les anciens.</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="301"/>
        <source>Update existing passwords with imported ones</source>
        <translation>Mettre à jour les mots de passe existants avec ceux importés</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="330"/>
        <source>&lt;a href=&quot;import_csv_file.html&quot;&gt;How to import a CSV file?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;import_csv_file.html&quot;&gt;Comment importer un fichier CSV&#x202f;?&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="374"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.ui" line="384"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="25"/>
        <source>Comma (,)</source>
        <translation>Virgule (,)</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="26"/>
        <source>Semicolon (;)</source>
        <translation>Point-virgule (;)</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="27"/>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="28"/>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="29"/>
        <source>Corvane format (fixed columns order without a header)</source>
        <translation>Format Corvane (colonnes dans un ordre fixe, sans en-tête)</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="30"/>
        <source>Auto detect the header</source>
        <translation>Détection automatique de l&apos;en-tête</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentImportCSVFile.cpp" line="76"/>
        <source>Import a CSV file</source>
        <translation>Importer un fichier CSV</translation>
    </message>
</context>
<context>
    <name>ViewContentInsertReadingMasterPassword</name>
    <message>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.ui" line="49"/>
        <source>Enter password:</source>
        <translation>Saisissez le mot de passe&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.ui" line="89"/>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.cpp" line="29"/>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.cpp" line="49"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.ui" line="131"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.ui" line="141"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertReadingMasterPassword.cpp" line="49"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
</context>
<context>
    <name>ViewContentInsertWritingMasterPassword</name>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="57"/>
        <source>Enter password:</source>
        <translation>Saisissez le mot de passe&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="84"/>
        <source>Confirm password:</source>
        <translation>Confirmez le mot de passe&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="104"/>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.cpp" line="53"/>
        <source>Passwords do not match.</source>
        <translation>Les mots de passe ne correspondent pas.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="113"/>
        <source>&lt;a href=&quot;master_password_selection_guide.html&quot;&gt;How to choose the master password?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;master_password_selection_guide.html&quot;&gt;Comment choisir le mot de passe maître&#x202f;?&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="146"/>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.cpp" line="71"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="166"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.ui" line="176"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.cpp" line="57"/>
        <source>Passwords are matching.</source>
        <translation>Les mots de passe correspondent.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.cpp" line="64"/>
        <source>Password strength: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Robustesse du mot de passe&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentInsertWritingMasterPassword.cpp" line="71"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
</context>
<context>
    <name>ViewContentLineInputDialog</name>
    <message>
        <location filename="../../mainwindow/ViewContentLineInputDialog.ui" line="100"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ViewContentLineInputDialog.ui" line="113"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentMessageBoxDialog</name>
    <message>
        <location filename="../../mainwindow/ViewContentMessageBoxDialog.ui" line="114"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ViewContentMessageBoxDialog.ui" line="124"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ViewContentMessageBoxDialog.ui" line="134"/>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ViewContentMessageBoxDialog.ui" line="144"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentPasswordInformation</name>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="23"/>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="33"/>
        <source>This field must not be empty</source>
        <translation>Ce champ ne doit pas être vide</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="40"/>
        <source>ID / Login / Email:</source>
        <translation>Identifiant / Nom d&apos;utilisateur / E-mail&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="54"/>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="104"/>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="93"/>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="177"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="114"/>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="147"/>
        <source>Password generation</source>
        <translation>Génération du mot de passe</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="168"/>
        <source>Mode:</source>
        <translation>Mode&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="221"/>
        <source>Characters count:</source>
        <translation>Nombre de caractères&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="257"/>
        <source>Contain lowercase letters</source>
        <translation>Inclure des lettres minuscules</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="267"/>
        <source>Contain uppercase letters</source>
        <translation>Inclure des lettres majuscules</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="277"/>
        <source>Contain digits</source>
        <translation>Inclure des chiffres</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="287"/>
        <source>Contain symbols</source>
        <translation>Inclure des symboles</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="315"/>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="325"/>
        <source>&lt;a href=&quot;advanced_password_generation.html&quot;&gt;Help&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;advanced_password_generation.html&quot;&gt;Aide&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="363"/>
        <source>Web site / URL:</source>
        <translation>Site web / URL&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="377"/>
        <source>Note:</source>
        <translation>Note&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="413"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.ui" line="426"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="36"/>
        <source>Auto</source>
        <comment>Password generation mode</comment>
        <translation>Automatique</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="37"/>
        <source>Advanced</source>
        <comment>Password generation mode</comment>
        <translation>Avancé</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="177"/>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentPasswordInformation.cpp" line="231"/>
        <source>Characters count: %1</source>
        <translation>Nombre de caractères&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ViewContentReadDevice</name>
    <message>
        <location filename="../../views/device/ViewContentReadDevice.ui" line="74"/>
        <source>%p%</source>
        <extracomment>The percentage shown in the bar, %p being its number.</extracomment>
        <translation>%p&#xa0;%</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentReadDevice.cpp" line="43"/>
        <source>Device name: %1</source>
        <translation>Nom de l&apos;appareil&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ViewContentSettings</name>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="20"/>
        <source>Application update</source>
        <translation>Mise à jour de l&apos;application</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="26"/>
        <source>Check for a newer application version on start</source>
        <translation>Rechercher une version plus récente de l&apos;application au démarrage</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="36"/>
        <source>Application auto locking</source>
        <translation>Verrouillage automatique de l&apos;application</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="42"/>
        <source>Automatically lock the application when the user is inactive for a while</source>
        <translation>Verrouiller automatiquement l&apos;application après un moment d&apos;inactivité de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="61"/>
        <source>Delay before locking (in minutes):</source>
        <translation>Délai avant le verrouillage (en minutes)&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="100"/>
        <source>Screenshot protection</source>
        <translation>Protection contre les captures d&apos;écran</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="106"/>
        <source>Allow taking screenshots of the application displayed content</source>
        <translation>Autoriser les captures d&apos;écran du contenu affiché par l&apos;application</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="151"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentSettings.ui" line="158"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewContentShowDeviceInformation</name>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.ui" line="52"/>
        <source>Device name:</source>
        <translation>Nom de l&apos;appareil&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.ui" line="72"/>
        <source>Serial number:</source>
        <translation>Numéro de série&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.ui" line="92"/>
        <source>Hardware version:</source>
        <translation>Version matérielle&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.ui" line="112"/>
        <source>Firmware version:</source>
        <translation>Version logicielle&#xa0;:</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.ui" line="179"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="28"/>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="29"/>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="30"/>
        <source>ERROR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="34"/>
        <source>Could not retrieve the device serial number.</source>
        <translation>Impossible de lire le numéro de série de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="40"/>
        <source>Could not retrieve the device hardware and firmware versions.</source>
        <translation>Impossible de lire les versions matérielle et logicielle de l&apos;appareil.</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentShowDeviceInformation.cpp" line="56"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>ViewContentStartMenu</name>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="95"/>
        <source>Open Corvane</source>
        <translation>Ouvrir le Corvane</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="116"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="168"/>
        <source>Got a new Corvane?</source>
        <translation>Vous avez un nouveau Corvane&#x202f;?</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="175"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;getting_started_description.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;Open the Getting started tutorial&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;getting_started_description.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;Ouvrez le tutoriel de prise en main&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="191"/>
        <source>then</source>
        <translation>puis</translation>
    </message>
    <message>
        <location filename="../../views/application/ViewContentStartMenu.ui" line="198"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;unused_link&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;start initializing your Corvane&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;unused_link&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;commencez à initialiser votre Corvane&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ViewContentWriteDevice</name>
    <message>
        <location filename="../../views/device/ViewContentWriteDevice.ui" line="74"/>
        <source>%p%</source>
        <extracomment>The percentage shown in the bar, %p being its number.</extracomment>
        <translation>%p&#xa0;%</translation>
    </message>
    <message>
        <location filename="../../views/device/ViewContentWriteDevice.cpp" line="53"/>
        <source>Device name: %1</source>
        <translation>Nom de l&apos;appareil&#xa0;: %1</translation>
    </message>
</context>
</TS>
