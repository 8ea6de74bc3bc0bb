<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../MainWindow.ui" line="14"/>
        <source>MainWindow</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="33"/>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="43"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="50"/>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="67"/>
        <location filename="../../MainWindow.cpp" line="70"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="84"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="16"/>
        <source>%1 - Help</source>
        <translation>%1 - Aide</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="64"/>
        <source>MMM d yyyy</source>
        <extracomment>The build date in the About box, as a QDate format.</extracomment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="65"/>
        <source>&lt;p&gt;Pagewell, the help browser of Pelmora. © %1&lt;/p&gt;&lt;p&gt;Build date: %2 %3&lt;br&gt;Qt version: %4&lt;/p&gt;&lt;p&gt;This application is using Qt framework under &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;LGPLv3 license&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pagewell, le navigateur d&apos;aide de Pelmora. © %1&lt;/p&gt;&lt;p&gt;Date de compilation&#xa0;: %2 %3&lt;br&gt;Version de Qt&#xa0;: %4&lt;/p&gt;&lt;p&gt;Cette application utilise le framework Qt sous &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;licence LGPLv3&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
