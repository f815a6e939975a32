#pragma once

#include <QString>

// The texts of the parameters dialog and of the change of parameters, exactly as the operator
// reads them.
namespace ParametersTexts {

// Captions: the parameters dialog and the change of parameters (also the title of its messages).
inline const QString kDialogSubject = QStringLiteral(u" / Παράμετροι εφαρμογής");
inline const QString kChangeSubject = QStringLiteral(u" / Αλλαγή παραμέτρων εφαρμογής");

// The parameters dialog's labels (`Label1` by index), options and button.
inline const QString kDatabaseKindLabel = QStringLiteral(u"Τύπος βάσης δεδομένων");
inline const QString kAccessOption = QStringLiteral(u"Access");
inline const QString kOracleOption = QStringLiteral(u"Oracle");
inline const QString kDatabaseFileLabel = QStringLiteral(u"Αρχείο βάσης δεδομένων");
inline const QString kBrowseButton = QStringLiteral(u"Αναζήτηση");
inline const QString kDataSourceLabel =
    QStringLiteral(u"Όνομα βάσης δεδομένων διακομιστή (data source)");
inline const QString kServerIpLabel = QStringLiteral(u"IP διακομιστή (server IP)");
inline const QString kServerPortLabel = QStringLiteral(u"Port διακομιστή (server Port)");
// Under the IP and under the port label.
inline const QString kLocalServerHint =
    QStringLiteral(u"(Αφήστε το πεδίο κενό εάν η βάση δεδομένων βρίσκεται σε αυτόν τον Η/Υ)");
inline const QString kProtectionCodeLabel = QStringLiteral(u"Κωδικός προστασίας παραμέτρων");
inline const QString kConfirmationLabel = QStringLiteral(u"Επιβεβαίωση κωδικού");

// The refusals of OK, in the order they are checked. Their Latin letters among the Greek ones
// ("τo πεδίo", "To πεδίo", "Tα πεδία") are part of the texts.
inline const QString kMissingDataSource =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Όνομα βάσης δεδομένων (data source)'");
inline const QString kMissingServerPort =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Port διακομιστή (server Port)'");
inline const QString kServerPortNotNumber =
    QStringLiteral(u"To πεδίo 'Port διακομιστή (server Port)' πρέπει να είναι αριθμός.");
inline const QString kMissingDatabaseFile =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Αρχείο βάσης δεδομένων (sxdb.mdb)'");
inline const QString kMissingCodes = QStringLiteral(
    u"Δεν έχετε συμπληρώσει τα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού'");
inline const QString kCodesDiffer = QStringLiteral(
    u"Tα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού' δεν συμφωνούν");

// A save that did not reach the settings file: the first line names the file, the second the
// reason the system gave.
inline const QString kSaveFailed =
    QStringLiteral(u"Οι παράμετροι δεν αποθηκεύτηκαν στο αρχείο ρυθμίσεων ");
inline const QString kSaveFailureReason = QStringLiteral(u"Αιτία: ");

// The protection code asked for before a change, and its refusal.
inline const QString kCodePrompt =
    QStringLiteral(u"Παρακαλώ εισάγετε τον κωδικό προστασίας παραμέτρων");
inline const QString kWrongCode = QStringLiteral(u"Λάθος κωδικός !");

// After a saved change: two lines, the second followed by the application title.
inline const QString kEndAfterChange =
    QStringLiteral(u"Πατήστε 'ΟΚ' για να τερματίσετε την εφαρμογή.");
inline const QString kChangesAtNextStart =
    QStringLiteral(u"Οι αλλαγές θα ισχύσουν απο την επόμενη φορά που θα εκτελεστεί η εφαρμογή ");

// The code-entry dialog's caption until its caller sets one.
inline const QString kCodeEntryCaption = QStringLiteral(u"Εισαγωγή κωδικού");

// The file-open filters: the server's database file, and the SQLite file of the demo network.
inline const QString kAccessFilter = QStringLiteral(u"Access Database Files (*.mdb)");
inline const QString kSqliteFilter =
    QStringLiteral(u"SQLite Database Files (*.db *.sqlite *.sqlite3)");

// The server program's database in a sibling folder of the program's own, offered first when it
// exists; separators are turned into the platform's own.
inline const QString kServerDatabaseBesideProgram =
    QStringLiteral(u"../SENTARIX SERVER KT-RV/sxdb.mdb");

// `SettingsConfirmed`.
inline const QString kConfirmed = QStringLiteral(u"True");
inline const QString kNotConfirmed = QStringLiteral(u"False");

}  // namespace ParametersTexts
