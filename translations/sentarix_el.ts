<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>QGuiApplication</name>
    <message><source>QT_LAYOUT_DIRECTION</source><comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment><translation>LTR</translation></message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Άκυρο</translation></message>
    <message><source>&amp;Yes</source><translation>Ναι</translation></message>
    <message><source>&amp;No</source><translation>Όχι</translation></message>
    <message><source>Close</source><translation>Κλείσιμο</translation></message>
    <message><source>Open</source><translation>Άνοιγμα</translation></message>
    <message><source>Save</source><translation>Αποθήκευση</translation></message>
    <message><source>Save All</source><translation>Αποθήκευση όλων</translation></message>
    <message><source>Yes to &amp;All</source><translation>Ναι σε ό&amp;λα</translation></message>
    <message><source>N&amp;o to All</source><translation>Όχι σε όλ&amp;α</translation></message>
    <message><source>Abort</source><translation>Ματαίωση</translation></message>
    <message><source>Retry</source><translation>Επανάληψη</translation></message>
    <message><source>Ignore</source><translation>Παράβλεψη</translation></message>
    <message><source>Discard</source><translation>Απόρριψη</translation></message>
    <message><source>Help</source><translation>Βοήθεια</translation></message>
    <message><source>Apply</source><translation>Εφαρμογή</translation></message>
    <message><source>Reset</source><translation>Επαναφορά</translation></message>
    <message><source>Restore Defaults</source><translation>Επαναφορά προεπιλογών</translation></message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message><source>&amp;OK</source><translation>OK</translation></message>
    <message><source>&amp;Save</source><translation>Απο&amp;θήκευση</translation></message>
    <message><source>&amp;Cancel</source><translation>Άκυρο</translation></message>
    <message><source>&amp;Close</source><translation>&amp;Κλείσιμο</translation></message>
    <message><source>Close without Saving</source><translation>Κλείσιμο χωρίς αποθήκευση</translation></message>
</context>
<context>
    <name>QFileDialog</name>
    <message><source>Look in:</source><translation>Αναζήτηση σε:</translation></message>
    <message><source>File &amp;name:</source><translation>Όνομα &amp;αρχείου:</translation></message>
    <message><source>Files of type:</source><translation>Τύπος αρχείων:</translation></message>
    <message><source>&amp;Open</source><translation>Ά&amp;νοιγμα</translation></message>
    <message><source>&amp;Save</source><translation>Απο&amp;θήκευση</translation></message>
    <message><source>Cancel</source><translation>Άκυρο</translation></message>
    <message><source>Open</source><translation>Άνοιγμα</translation></message>
    <message><source>Save As</source><translation>Αποθήκευση ως</translation></message>
    <message><source>Find Directory</source><translation>Εύρεση φακέλου</translation></message>
    <message><source>Directory:</source><translation>Φάκελος:</translation></message>
    <message><source>&amp;Choose</source><translation>&amp;Επιλογή</translation></message>
    <message><source>Back</source><translation>Πίσω</translation></message>
    <message><source>Go back</source><translation>Μετάβαση πίσω</translation></message>
    <message><source>Forward</source><translation>Εμπρός</translation></message>
    <message><source>Go forward</source><translation>Μετάβαση εμπρός</translation></message>
    <message><source>Parent Directory</source><translation>Γονικός φάκελος</translation></message>
    <message><source>Go to the parent directory</source><translation>Μετάβαση στον γονικό φάκελο</translation></message>
    <message><source>Create New Folder</source><translation>Δημιουργία νέου φακέλου</translation></message>
    <message><source>Create a New Folder</source><translation>Δημιουργία νέου φακέλου</translation></message>
    <message><source>List View</source><translation>Προβολή λίστας</translation></message>
    <message><source>Change to list view mode</source><translation>Αλλαγή σε προβολή λίστας</translation></message>
    <message><source>Detail View</source><translation>Προβολή λεπτομερειών</translation></message>
    <message><source>Change to detail view mode</source><translation>Αλλαγή σε προβολή λεπτομερειών</translation></message>
    <message><source>Sidebar</source><translation>Πλευρική στήλη</translation></message>
    <message><source>List of places and bookmarks</source><translation>Λίστα τοποθεσιών και σελιδοδεικτών</translation></message>
    <message><source>Files</source><translation>Αρχεία</translation></message>
    <message><source>Recent Places</source><translation>Πρόσφατες τοποθεσίες</translation></message>
    <message><source>Remove</source><translation>Αφαίρεση</translation></message>
    <message><source>All Files (*)</source><translation>Όλα τα αρχεία (*)</translation></message>
    <message><source>All files (*)</source><translation>Όλα τα αρχεία (*)</translation></message>
    <message><source>Directories</source><translation>Φάκελοι</translation></message>
    <message><source>Show </source><translation>Στήλη </translation></message>
    <message><source>&amp;Rename</source><translation>&amp;Μετονομασία</translation></message>
    <message><source>&amp;Delete</source><translation>&amp;Διαγραφή</translation></message>
    <message><source>Show &amp;hidden files</source><translation>Εμφάνιση &amp;κρυφών αρχείων</translation></message>
    <message><source>&amp;New Folder</source><translation>&amp;Νέος φάκελος</translation></message>
    <message><source>New Folder</source><translation>Νέος φάκελος</translation></message>
    <message><source>Delete</source><translation>Διαγραφή</translation></message>
    <message><source>Are you sure you want to delete '%1'?</source><translation>Θέλετε σίγουρα να διαγραφεί το «%1»;</translation></message>
    <message><source>'%1' is write protected.
Do you want to delete it anyway?</source><translation>Το «%1» προστατεύεται από εγγραφή.
Θέλετε να διαγραφεί παρ' όλα αυτά;</translation></message>
    <message><source>Could not delete directory.</source><translation>Δεν ήταν δυνατή η διαγραφή του φακέλου.</translation></message>
    <message><source>%1 already exists.
Do you want to replace it?</source><translation>Το %1 υπάρχει ήδη.
Θέλετε να αντικατασταθεί;</translation></message>
    <message><source>%1
File not found.
Please verify the correct file name was given.</source><translation>%1
Το αρχείο δεν βρέθηκε.
Βεβαιωθείτε ότι δόθηκε το σωστό όνομα αρχείου.</translation></message>
    <message><source>%1
Directory not found.
Please verify the correct directory name was given.</source><translation>%1
Ο φάκελος δεν βρέθηκε.
Βεβαιωθείτε ότι δόθηκε το σωστό όνομα φακέλου.</translation></message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message><source>Name</source><translation>Όνομα</translation></message>
    <message><source>Size</source><translation>Μέγεθος</translation></message>
    <message><source>Type</source><comment>All other platforms</comment><translation>Τύπος</translation></message>
    <message><source>Date Modified</source><translation>Ημερομηνία τροποποίησης</translation></message>
    <message><source>Computer</source><translation>Υπολογιστής</translation></message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message><source>Drive</source><translation>Μονάδα δίσκου</translation></message>
    <message><source>Folder</source><comment>All other platforms</comment><translation>Φάκελος</translation></message>
    <message><source>Unknown</source><translation>Άγνωστο</translation></message>
</context>
<context>
    <name>QLineEdit</name>
    <message><source>&amp;Undo</source><translation>&amp;Αναίρεση</translation></message>
    <message><source>&amp;Redo</source><translation>Ακύρωση αναί&amp;ρεσης</translation></message>
    <message><source>Cu&amp;t</source><translation>Απο&amp;κοπή</translation></message>
    <message><source>&amp;Copy</source><translation>Αντι&amp;γραφή</translation></message>
    <message><source>&amp;Paste</source><translation>&amp;Επικόλληση</translation></message>
    <message><source>Delete</source><translation>Διαγραφή</translation></message>
    <message><source>Select All</source><translation>Επιλογή όλων</translation></message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message><source>&amp;Undo</source><translation>&amp;Αναίρεση</translation></message>
    <message><source>&amp;Redo</source><translation>Ακύρωση αναί&amp;ρεσης</translation></message>
    <message><source>Cu&amp;t</source><translation>Απο&amp;κοπή</translation></message>
    <message><source>&amp;Copy</source><translation>Αντι&amp;γραφή</translation></message>
    <message><source>&amp;Paste</source><translation>&amp;Επικόλληση</translation></message>
    <message><source>Delete</source><translation>Διαγραφή</translation></message>
    <message><source>Select All</source><translation>Επιλογή όλων</translation></message>
    <message><source>Copy &amp;Link Location</source><translation>Αντιγραφή &amp;διεύθυνσης συνδέσμου</translation></message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message><source>&amp;Select All</source><translation>&amp;Επιλογή όλων</translation></message>
    <message><source>&amp;Step up</source><translation>Αύξη&amp;ση</translation></message>
    <message><source>Step &amp;down</source><translation>&amp;Μείωση</translation></message>
</context>
<context>
    <name>QScrollBar</name>
    <message><source>Scroll here</source><translation>Κύλιση εδώ</translation></message>
    <message><source>Left edge</source><translation>Αριστερό άκρο</translation></message>
    <message><source>Right edge</source><translation>Δεξί άκρο</translation></message>
    <message><source>Page left</source><translation>Σελίδα αριστερά</translation></message>
    <message><source>Page right</source><translation>Σελίδα δεξιά</translation></message>
    <message><source>Scroll left</source><translation>Κύλιση αριστερά</translation></message>
    <message><source>Scroll right</source><translation>Κύλιση δεξιά</translation></message>
    <message><source>Top</source><translation>Αρχή</translation></message>
    <message><source>Bottom</source><translation>Τέλος</translation></message>
    <message><source>Page up</source><translation>Σελίδα πάνω</translation></message>
    <message><source>Page down</source><translation>Σελίδα κάτω</translation></message>
    <message><source>Scroll up</source><translation>Κύλιση πάνω</translation></message>
    <message><source>Scroll down</source><translation>Κύλιση κάτω</translation></message>
</context>
<context>
    <name>QTabBar</name>
    <message><source>Scroll Left</source><translation>Κύλιση αριστερά</translation></message>
    <message><source>Scroll Right</source><translation>Κύλιση δεξιά</translation></message>
    <message><source>Close Tab</source><translation>Κλείσιμο καρτέλας</translation></message>
</context>
<context>
    <name>QMessageBox</name>
    <message><source>Show Details...</source><translation>Εμφάνιση λεπτομερειών...</translation></message>
    <message><source>Hide Details...</source><translation>Απόκρυψη λεπτομερειών...</translation></message>
</context>
<context>
    <name>QProgressDialog</name>
    <message><source>Cancel</source><translation>Άκυρο</translation></message>
</context>
<context>
    <name>QPrintDialog</name>
    <message><source>Print</source><translation>Εκτύπωση</translation></message>
    <message><source>&amp;Print</source><translation>&amp;Εκτύπωση</translation></message>
    <message><source>&amp;Options &gt;&gt;</source><translation>Επι&amp;λογές &gt;&gt;</translation></message>
    <message><source>&amp;Options &lt;&lt;</source><translation>Επι&amp;λογές &lt;&lt;</translation></message>
    <message><source>Print to File (PDF)</source><translation>Εκτύπωση σε αρχείο (PDF)</translation></message>
    <message><source>Local file</source><translation>Τοπικό αρχείο</translation></message>
    <message><source>Write PDF file</source><translation>Εγγραφή αρχείου PDF</translation></message>
    <message><source>Print To File ...</source><translation>Εκτύπωση σε αρχείο ...</translation></message>
    <message><source>All Pages</source><translation>Όλες οι σελίδες</translation></message>
    <message><source>Odd Pages</source><translation>Μονές σελίδες</translation></message>
    <message><source>Even Pages</source><translation>Ζυγές σελίδες</translation></message>
    <message><source>%1 is a directory.
Please choose a different file name.</source><translation>Το %1 είναι φάκελος.
Παρακαλώ επιλέξτε άλλο όνομα αρχείου.</translation></message>
    <message><source>File %1 is not writable.
Please choose a different file name.</source><translation>Το αρχείο %1 δεν μπορεί να γραφτεί.
Παρακαλώ επιλέξτε άλλο όνομα αρχείου.</translation></message>
    <message><source>%1 already exists.
Do you want to overwrite it?</source><translation>Το %1 υπάρχει ήδη.
Θέλετε να αντικατασταθεί;</translation></message>
    <message><source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source><translation>Οι επιλογές «Σελίδες ανά φύλλο» και «Σύνολο σελίδων» δεν μπορούν να χρησιμοποιηθούν μαζί.
Παρακαλώ απενεργοποιήστε τη μία από τις δύο.</translation></message>
    <message><source>Invalid Pages Definition</source><translation>Μη έγκυρος ορισμός σελίδων</translation></message>
    <message><source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source><translation>Το %1 δεν ακολουθεί τη σωστή σύνταξη. Χωρίστε περιοχές και σελίδες με ',', ορίστε περιοχές με '-' και βεβαιωθείτε ότι οι περιοχές δεν επικαλύπτονται.</translation></message>
    <message><source>Duplex Settings Conflicts</source><translation>Συγκρούσεις ρυθμίσεων διπλής όψης</translation></message>
    <message><source>There are conflicts in duplex settings. Do you want to fix them?</source><translation>Υπάρχουν συγκρούσεις στις ρυθμίσεις διπλής όψης. Θέλετε να τις διορθώσετε;</translation></message>
    <message><source>Left to Right, Top to Bottom</source><translation>Από αριστερά προς τα δεξιά, από πάνω προς τα κάτω</translation></message>
    <message><source>Left to Right, Bottom to Top</source><translation>Από αριστερά προς τα δεξιά, από κάτω προς τα πάνω</translation></message>
    <message><source>Right to Left, Bottom to Top</source><translation>Από δεξιά προς τα αριστερά, από κάτω προς τα πάνω</translation></message>
    <message><source>Right to Left, Top to Bottom</source><translation>Από δεξιά προς τα αριστερά, από πάνω προς τα κάτω</translation></message>
    <message><source>Bottom to Top, Left to Right</source><translation>Από κάτω προς τα πάνω, από αριστερά προς τα δεξιά</translation></message>
    <message><source>Bottom to Top, Right to Left</source><translation>Από κάτω προς τα πάνω, από δεξιά προς τα αριστερά</translation></message>
    <message><source>Top to Bottom, Left to Right</source><translation>Από πάνω προς τα κάτω, από αριστερά προς τα δεξιά</translation></message>
    <message><source>Top to Bottom, Right to Left</source><translation>Από πάνω προς τα κάτω, από δεξιά προς τα αριστερά</translation></message>
</context>
<context>
    <name>QPrintWidget</name>
    <message><source>Printer</source><translation>Εκτυπωτής</translation></message>
    <message><source>&amp;Name:</source><translation>Ό&amp;νομα:</translation></message>
    <message><source>P&amp;roperties</source><translation>&amp;Ιδιότητες</translation></message>
    <message><source>Location:</source><translation>Τοποθεσία:</translation></message>
    <message><source>Type:</source><translation>Τύπος:</translation></message>
    <message><source>Output &amp;file:</source><translation>&amp;Αρχείο εξόδου:</translation></message>
    <message><source>Preview</source><translation>Προεπισκόπηση</translation></message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message><source>Copies</source><translation>Αντίτυπα</translation></message>
    <message><source>Print range</source><translation>Περιοχή εκτύπωσης</translation></message>
    <message><source>Print all</source><translation>Εκτύπωση όλων</translation></message>
    <message><source>Pages from</source><translation>Σελίδες από</translation></message>
    <message><source>to</source><translation>έως</translation></message>
    <message><source>Pages</source><translation>Σελίδες</translation></message>
    <message><source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source><translation>Δώστε σελίδες ή περιοχές χωρισμένες με κόμματα. Μια περιοχή είναι δύο αριθμοί με παύλα ανάμεσα. Π.χ. το 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9.</translation></message>
    <message><source>Current Page</source><translation>Τρέχουσα σελίδα</translation></message>
    <message><source>Selection</source><translation>Επιλογή</translation></message>
    <message><source>Page Set:</source><translation>Σύνολο σελίδων:</translation></message>
    <message><source>Output Settings</source><translation>Ρυθμίσεις εξόδου</translation></message>
    <message><source>Copies:</source><translation>Αντίτυπα:</translation></message>
    <message><source>Collate</source><translation>Ταξινόμηση αντιτύπων</translation></message>
    <message><source>Reverse</source><translation>Αντίστροφη σειρά</translation></message>
    <message><source>Options</source><translation>Επιλογές</translation></message>
    <message><source>Color Mode</source><translation>Χρώμα</translation></message>
    <message><source>Color</source><translation>Έγχρωμη</translation></message>
    <message><source>Grayscale</source><translation>Κλίμακα του γκρι</translation></message>
    <message><source>Double Sided Printing</source><translation>Εκτύπωση διπλής όψης</translation></message>
    <message><source>Off</source><translation>Όχι</translation></message>
    <message><source>Long side binding</source><translation>Δέσιμο στη μεγάλη πλευρά</translation></message>
    <message><source>Short side binding</source><translation>Δέσιμο στη μικρή πλευρά</translation></message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message><source>Printer Properties</source><translation>Ιδιότητες εκτυπωτή</translation></message>
    <message><source>Job Options</source><translation>Επιλογές εργασίας</translation></message>
    <message><source>Page Setup Conflicts</source><translation>Συγκρούσεις ρυθμίσεων σελίδας</translation></message>
    <message><source>There are conflicts in page setup options. Do you want to fix them?</source><translation>Υπάρχουν συγκρούσεις στις ρυθμίσεις σελίδας. Θέλετε να τις διορθώσετε;</translation></message>
    <message><source>Advanced Option Conflicts</source><translation>Συγκρούσεις προχωρημένων επιλογών</translation></message>
    <message><source>There are conflicts in some advanced options. Do you want to fix them?</source><translation>Υπάρχουν συγκρούσεις σε ορισμένες προχωρημένες επιλογές. Θέλετε να τις διορθώσετε;</translation></message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message><source>Page</source><translation>Σελίδα</translation></message>
    <message><source>Advanced</source><translation>Για προχωρημένους</translation></message>
    <message><source>There are conflicts in some options. Please fix them.</source><translation>Υπάρχουν συγκρούσεις σε ορισμένες επιλογές. Παρακαλώ διορθώστε τες.</translation></message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message><source>Paper</source><translation>Χαρτί</translation></message>
    <message><source>Page size:</source><translation>Μέγεθος σελίδας:</translation></message>
    <message><source>Width:</source><translation>Πλάτος:</translation></message>
    <message><source>Height:</source><translation>Ύψος:</translation></message>
    <message><source>Paper source:</source><translation>Πηγή χαρτιού:</translation></message>
    <message><source>Orientation</source><translation>Προσανατολισμός</translation></message>
    <message><source>Portrait</source><translation>Κατακόρυφος</translation></message>
    <message><source>Landscape</source><translation>Οριζόντιος</translation></message>
    <message><source>Reverse landscape</source><translation>Αντίστροφος οριζόντιος</translation></message>
    <message><source>Reverse portrait</source><translation>Αντίστροφος κατακόρυφος</translation></message>
    <message><source>Margins</source><translation>Περιθώρια</translation></message>
    <message><source>top margin</source><translation>επάνω περιθώριο</translation></message>
    <message><source>left margin</source><translation>αριστερό περιθώριο</translation></message>
    <message><source>right margin</source><translation>δεξί περιθώριο</translation></message>
    <message><source>bottom margin</source><translation>κάτω περιθώριο</translation></message>
    <message><source>Page Layout</source><translation>Διάταξη σελίδας</translation></message>
    <message><source>Page order:</source><translation>Σειρά σελίδων:</translation></message>
    <message><source>Pages per sheet:</source><translation>Σελίδες ανά φύλλο:</translation></message>
    <message><source>Custom</source><translation>Προσαρμοσμένο</translation></message>
    <message><source>Millimeters (mm)</source><translation>Χιλιοστά (mm)</translation></message>
    <message><source>Inches (in)</source><translation>Ίντσες (in)</translation></message>
    <message><source>Points (pt)</source><translation>Στιγμές (pt)</translation></message>
    <message><source>Pica (P̸)</source><translation>Πίκα (P̸)</translation></message>
    <message><source>Didot (DD)</source><translation>Ντιντό (DD)</translation></message>
    <message><source>Cicero (CC)</source><translation>Κικέρο (CC)</translation></message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message><source>Job</source><translation>Εργασία</translation></message>
    <message><source>Job Control</source><translation>Έλεγχος εργασίας</translation></message>
    <message><source>Scheduled printing:</source><translation>Προγραμματισμένη εκτύπωση:</translation></message>
    <message><source>Billing information:</source><translation>Στοιχεία χρέωσης:</translation></message>
    <message><source>Job priority:</source><translation>Προτεραιότητα εργασίας:</translation></message>
    <message><source>Banner Pages</source><translation>Σελίδες διαχωρισμού</translation></message>
    <message><source>End:</source><comment>Banner page at end</comment><translation>Στο τέλος:</translation></message>
    <message><source>Start:</source><comment>Banner page at start</comment><translation>Στην αρχή:</translation></message>
    <message><source>Print Immediately</source><translation>Άμεση εκτύπωση</translation></message>
    <message><source>Hold Indefinitely</source><translation>Αναμονή επ' αόριστον</translation></message>
    <message><source>Day (06:00 to 17:59)</source><translation>Ημέρα (06:00 έως 17:59)</translation></message>
    <message><source>Night (18:00 to 05:59)</source><translation>Νύχτα (18:00 έως 05:59)</translation></message>
    <message><source>Second Shift (16:00 to 23:59)</source><translation>Δεύτερη βάρδια (16:00 έως 23:59)</translation></message>
    <message><source>Third Shift (00:00 to 07:59)</source><translation>Τρίτη βάρδια (00:00 έως 07:59)</translation></message>
    <message><source>Weekend (Saturday to Sunday)</source><translation>Σαββατοκύριακο (Σάββατο έως Κυριακή)</translation></message>
    <message><source>Specific Time</source><translation>Συγκεκριμένη ώρα</translation></message>
    <message><source>None</source><comment>CUPS Banner page</comment><translation>Καμία</translation></message>
    <message><source>Standard</source><comment>CUPS Banner page</comment><translation>Τυπική</translation></message>
    <message><source>Unclassified</source><comment>CUPS Banner page</comment><translation>Αδιαβάθμητο</translation></message>
    <message><source>Confidential</source><comment>CUPS Banner page</comment><translation>Εμπιστευτικό</translation></message>
    <message><source>Classified</source><comment>CUPS Banner page</comment><translation>Διαβαθμισμένο</translation></message>
    <message><source>Secret</source><comment>CUPS Banner page</comment><translation>Απόρρητο</translation></message>
    <message><source>Top Secret</source><comment>CUPS Banner page</comment><translation>Άκρως απόρρητο</translation></message>
</context>
</TS>
