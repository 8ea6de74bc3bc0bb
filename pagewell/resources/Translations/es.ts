<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../MainWindow.ui" line="14"/>
        <source>MainWindow</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="33"/>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="43"/>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="50"/>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="67"/>
        <location filename="../../MainWindow.cpp" line="70"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location filename="../../MainWindow.ui" line="84"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="16"/>
        <source>%1 - Help</source>
        <translation>%1 - Ayuda</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="64"/>
        <source>MMM d yyyy</source>
        <extracomment>The build date in the About box, as a QDate format.</extracomment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <location filename="../../MainWindow.cpp" line="65"/>
        <source>&lt;p&gt;Pagewell, the help browser of Pelmora. © %1&lt;/p&gt;&lt;p&gt;Build date: %2 %3&lt;br&gt;Qt version: %4&lt;/p&gt;&lt;p&gt;This application is using Qt framework under &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;LGPLv3 license&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pagewell, el navegador de ayuda de Pelmora. © %1&lt;/p&gt;&lt;p&gt;Fecha de compilación: %2 %3&lt;br&gt;Versión de Qt: %4&lt;/p&gt;&lt;p&gt;Esta aplicación utiliza el framework Qt bajo la &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot;&gt;licencia LGPLv3&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
