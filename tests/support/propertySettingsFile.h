#pragma once
// A property settings file in which every line differs from the defaults, as the program writes it.

#include <QByteArray>

inline const QByteArray changedPropertySettingsFile =
    "useColorCombo=0\r\n"
    "useColorAllInfo=1\r\n"
    "useGroupsAllInfo=0\r\n"
    "colorOperations=$00123456\r\n"
    "colorOrders=clRed\r\n"
    "colorRes=clMoneyGreen\r\n"
    "ignorePropOperations=vepAGoriginalID,vepAGname,\r\n"
    "ignorePropOrders=\r\n"
    "ignorePropRes=vepResCapa,vepResMDE,\r\n"
    "ignorePropFilter=vfpCustomerName,\r\n";
