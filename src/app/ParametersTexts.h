#pragma once

#include <QStringView>

// The texts of the parameters dialog and of the change of parameters, exactly as the operator
// reads them.
namespace ParametersTexts {

// Captions: the parameters dialog and the change of parameters (also the title of its messages).
inline constexpr QStringView kDialogSubject = u" / Παράμετροι εφαρμογής";
inline constexpr QStringView kChangeSubject = u" / Αλλαγή παραμέτρων εφαρμογής";

// The parameters dialog's labels (`Label1` by index), options and button.
inline constexpr QStringView kDatabaseKindLabel = u"Τύπος βάσης δεδομένων";
inline constexpr QStringView kAccessOption = u"Access";
inline constexpr QStringView kOracleOption = u"Oracle";
inline constexpr QStringView kDatabaseFileLabel = u"Αρχείο βάσης δεδομένων";
inline constexpr QStringView kBrowseButton = u"Αναζήτηση";
inline constexpr QStringView kDataSourceLabel = u"Όνομα βάσης δεδομένων διακομιστή (data source)";
inline constexpr QStringView kServerIpLabel = u"IP διακομιστή (server IP)";
inline constexpr QStringView kServerPortLabel = u"Port διακομιστή (server Port)";
// Under the IP and under the port label.
inline constexpr QStringView kLocalServerHint =
    u"(Αφήστε το πεδίο κενό εάν η βάση δεδομένων βρίσκεται σε αυτόν τον Η/Υ)";
// The PostgreSQL server: its option, the frame of its fields, their labels, and the hint under the
// password (the host takes the hint of the IP).
inline constexpr QStringView kPostgresOption = u"PostgreSQL";
inline constexpr QStringView kPostgresFrame = u"Διακομιστής PostgreSQL";
inline constexpr QStringView kPostgresHostLabel = u"Διεύθυνση διακομιστή (host)";
inline constexpr QStringView kPostgresPortLabel = u"Θύρα διακομιστή (port)";
inline constexpr QStringView kPostgresDatabaseLabel = u"Όνομα βάσης δεδομένων (database)";
inline constexpr QStringView kPostgresUserLabel = u"Όνομα χρήστη βάσης δεδομένων";
inline constexpr QStringView kPostgresPasswordLabel = u"Κωδικός χρήστη βάσης δεδομένων";
inline constexpr QStringView kPostgresPasswordHint =
    u"(Αφήστε το πεδίο κενό για να διατηρηθεί ο αποθηκευμένος κωδικός)";
inline constexpr QStringView kProtectionCodeLabel = u"Κωδικός προστασίας παραμέτρων";
inline constexpr QStringView kConfirmationLabel = u"Επιβεβαίωση κωδικού";

// The refusals of OK, in the order they are checked. Their Latin letters among the Greek ones
// ("τo πεδίo", "To πεδίo", "Tα πεδία") are part of the texts.
inline constexpr QStringView kMissingDataSource =
    u"Δεν έχετε συμπληρώσει τo πεδίo 'Όνομα βάσης δεδομένων (data source)'";
inline constexpr QStringView kMissingServerPort =
    u"Δεν έχετε συμπληρώσει τo πεδίo 'Port διακομιστή (server Port)'";
inline constexpr QStringView kServerPortNotNumber =
    u"To πεδίo 'Port διακομιστή (server Port)' πρέπει να είναι αριθμός.";
inline constexpr QStringView kMissingDatabaseFile =
    u"Δεν έχετε συμπληρώσει τo πεδίo 'Αρχείο βάσης δεδομένων (sxdb.mdb)'";
inline constexpr QStringView kMissingPostgresDatabase =
    u"Δεν έχετε συμπληρώσει το πεδίο 'Όνομα βάσης δεδομένων (database)'";
inline constexpr QStringView kMissingPostgresPort =
    u"Δεν έχετε συμπληρώσει το πεδίο 'Θύρα διακομιστή (port)'";
inline constexpr QStringView kPostgresPortNotNumber =
    u"Το πεδίο 'Θύρα διακομιστή (port)' πρέπει να είναι αριθμός από 1 έως 65535.";
inline constexpr QStringView kMissingPostgresUser =
    u"Δεν έχετε συμπληρώσει το πεδίο 'Όνομα χρήστη βάσης δεδομένων'";
inline constexpr QStringView kMissingCodes =
    u"Δεν έχετε συμπληρώσει τα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού'";
inline constexpr QStringView kCodesDiffer =
    u"Tα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού' δεν συμφωνούν";

// A save that did not reach the settings file: the first line names the file, the second the
// reason the system gave.
inline const QString kSaveFailed =
    QStringLiteral(u"Οι παράμετροι δεν αποθηκεύτηκαν στο αρχείο ρυθμίσεων ");
inline const QString kSaveFailureReason = QStringLiteral(u"Αιτία: ");

// The protection code asked for before a change, and its refusal.
inline constexpr QStringView kCodePrompt = u"Παρακαλώ εισάγετε τον κωδικό προστασίας παραμέτρων";
inline constexpr QStringView kWrongCode = u"Λάθος κωδικός !";

// After a saved change: two lines, the second followed by the application title.
inline constexpr QStringView kEndAfterChange = u"Πατήστε 'ΟΚ' για να τερματίσετε την εφαρμογή.";
inline constexpr QStringView kChangesAtNextStart =
    u"Οι αλλαγές θα ισχύσουν απο την επόμενη φορά που θα εκτελεστεί η εφαρμογή ";

// The code-entry dialog's caption until its caller sets one.
inline constexpr QStringView kCodeEntryCaption = u"Εισαγωγή κωδικού";

// The file-open filters: the server's database file, and the SQLite file of the demo network.
inline constexpr QStringView kAccessFilter = u"Access Database Files (*.mdb)";
inline constexpr QStringView kSqliteFilter = u"SQLite Database Files (*.db *.sqlite *.sqlite3)";

// The server program's database in a sibling folder of the program's own, offered first when it
// exists; separators are turned into the platform's own.
inline constexpr QStringView kServerDatabaseBesideProgram = u"../SENTARIX SERVER KT-RV/sxdb.mdb";

// `SettingsConfirmed`.
inline constexpr QStringView kConfirmed = u"True";
inline constexpr QStringView kNotConfirmed = u"False";

}  // namespace ParametersTexts
