#include "data/AppSession.h"

namespace data {

AppSession& appSession()
{
    static AppSession session;
    return session;
}

}  // namespace data
