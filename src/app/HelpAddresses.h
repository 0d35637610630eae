#pragma once

#include <QString>

// Where the Help menu sends the user. The program's own are set when it is built; tests hand
// in their own.
struct HelpAddresses {
    QString supportEmail;
    // A secure web address of the maker's domain.
    QString website;

    // The maker's web domain followed by "/support", without a scheme.
    QString supportPage() const;

    static HelpAddresses program();
};
