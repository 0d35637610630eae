#include "app/AppServices.h"

#include "app/ResourcesFolder.h"
#include "insertion/quickactions/QuickActionStorage.h"

AppServices AppServices::program()
{
    return {StoreServices::program(), QuickActionStorage::shared(), ResourcesFolder::location()};
}
