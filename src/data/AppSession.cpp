/*
 * Holds the program's single session and checks permissions against its rights string.
 */
#include "data/AppSession.h"

namespace data {

AppSession& appSession()
{
    static AppSession session;
    return session;
}

bool rightAllowed(const QString& rights, int position)
{
    // The range is checked before indexing: with "101", position 2 reads '0' and position 4 is out
    // of range, and both forbid.
    return position >= 1 && position <= rights.size() && rights[position - 1] == u'1';
}

bool mayUse(int position)
{
    return rightAllowed(appSession().rights, position);
}

}  // namespace data
