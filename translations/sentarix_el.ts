<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Άκυρο</translation></message>
    <message><source>&amp;Yes</source><translation>Ναι</translation></message>
    <message><source>&amp;No</source><translation>Όχι</translation></message>
    <message><source>Close</source><translation>Κλείσιμο</translation></message>
    <message><source>Open</source><translation>Άνοιγμα</translation></message>
    <message><source>Save</source><translation>Αποθήκευση</translation></message>
</context>
<context>
    <name>QFileDialog</name>
    <message><source>Look in:</source><translation>Αναζήτηση σε:</translation></message>
    <message><source>File &amp;name:</source><translation>Όνομα &amp;αρχείου:</translation></message>
    <message><source>Files of type:</source><translation>Τύπος αρχείων:</translation></message>
    <message><source>&amp;Open</source><translation>Ά&amp;νοιγμα</translation></message>
    <message><source>&amp;Save</source><translation>Απο&amp;θήκευση</translation></message>
    <message><source>Cancel</source><translation>Άκυρο</translation></message>
</context>
</TS>
