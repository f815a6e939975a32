#pragma once

#include <QString>

// The texts of the parameters dialog and of the change of parameters, exactly as the operator
// reads them.
namespace ParametersTexts {

// Captions: the parameters dialog and the change of parameters (also the title of its messages).
inline const QString DialogSubject = QStringLiteral(u" / Παράμετροι εφαρμογής");
inline const QString ChangeSubject = QStringLiteral(u" / Αλλαγή παραμέτρων εφαρμογής");

// The parameters dialog's labels (`Label1` by index), options and button.
inline const QString DatabaseKindLabel = QStringLiteral(u"Τύπος βάσης δεδομένων");
inline const QString AccessOption = QStringLiteral(u"Access");
inline const QString OracleOption = QStringLiteral(u"Oracle");
inline const QString DatabaseFileLabel = QStringLiteral(u"Αρχείο βάσης δεδομένων");
inline const QString BrowseButton = QStringLiteral(u"Αναζήτηση");
inline const QString DataSourceLabel =
    QStringLiteral(u"Όνομα βάσης δεδομένων διακομιστή (data source)");
inline const QString ServerIpLabel = QStringLiteral(u"IP διακομιστή (server IP)");
inline const QString ServerPortLabel = QStringLiteral(u"Port διακομιστή (server Port)");
// Under the IP and under the port label.
inline const QString LocalServerHint =
    QStringLiteral(u"(Αφήστε το πεδίο κενό εάν η βάση δεδομένων βρίσκεται σε αυτόν τον Η/Υ)");
inline const QString ProtectionCodeLabel = QStringLiteral(u"Κωδικός προστασίας παραμέτρων");
inline const QString ConfirmationLabel = QStringLiteral(u"Επιβεβαίωση κωδικού");

// The refusals of OK, in the order they are checked. Their Latin letters among the Greek ones
// ("τo πεδίo", "To πεδίo", "Tα πεδία") are part of the texts.
inline const QString MissingDataSource =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Όνομα βάσης δεδομένων (data source)'");
inline const QString MissingServerPort =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Port διακομιστή (server Port)'");
inline const QString ServerPortNotNumber =
    QStringLiteral(u"To πεδίo 'Port διακομιστή (server Port)' πρέπει να είναι αριθμός.");
inline const QString MissingDatabaseFile =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τo πεδίo 'Αρχείο βάσης δεδομένων (sxdb.mdb)'");
inline const QString MissingCodes =
    QStringLiteral(u"Δεν έχετε συμπληρώσει τα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού'");
inline const QString CodesDiffer =
    QStringLiteral(u"Tα πεδία 'Κωδικός προστασίας παραμέτρων' και 'Επιβεβαίωση κωδικού' δεν συμφωνούν");

// The protection code asked for before a change, and its refusal.
inline const QString CodePrompt =
    QStringLiteral(u"Παρακαλώ εισάγετε τον κωδικό προστασίας παραμέτρων");
inline const QString WrongCode = QStringLiteral(u"Λάθος κωδικός !");

// After a saved change: two lines, the second followed by the application title.
inline const QString EndAfterChange =
    QStringLiteral(u"Πατήστε 'ΟΚ' για να τερματίσετε την εφαρμογή.");
inline const QString ChangesAtNextStart =
    QStringLiteral(u"Οι αλλαγές θα ισχύσουν απο την επόμενη φορά που θα εκτελεστεί η εφαρμογή ");

// The code-entry dialog's caption until its caller sets one.
inline const QString CodeEntryCaption = QStringLiteral(u"Εισαγωγή κωδικού");

// The file-open filters: the server's database file, and the SQLite file of the demo network.
inline const QString AccessFilter = QStringLiteral(u"Access Database Files (*.mdb)");
inline const QString SqliteFilter = QStringLiteral(u"SQLite Database Files (*.db *.sqlite *.sqlite3)");

// The server program's database in a sibling folder of the program's own, offered first when it
// exists; separators are turned into the platform's own.
inline const QString ServerDatabaseBesideProgram = QStringLiteral(u"../SENTARIX SERVER KT-RV/sxdb.mdb");

// `SettingsConfirmed`.
inline const QString Confirmed = QStringLiteral(u"True");
inline const QString NotConfirmed = QStringLiteral(u"False");

}  // namespace ParametersTexts
