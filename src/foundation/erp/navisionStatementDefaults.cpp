/*
 * Holds the built-in SQL statements for reading planning data from a NAV database, each stored
 * under a key, and hands them out as one read-only table. The texts are templates: %db and %man
 * stand for database and company, %maxID and %days for limits in single statements, and nothing is
 * filled in here. With database Plant and company Demo, [%db].[dbo].[%man$Item] is meant to become
 * [Plant].[dbo].[Demo$Item]. Readers take columns by position, so a column may not be moved,
 * dropped or inserted without changing its reader.
 */
#include "foundation/erp/navisionStatementDefaults.h"

namespace {

// A constant column holds the place of a value that the standard NAV database does not provide,
// so that the readers' column positions stay the same.
constexpr TNavisionStatementDefault builtInNavisionStatements[] = {
    {"Order", R"sql(SELECT pol.[Status]
,[Prod_ Order No_]
,[Routing Reference No_]
,pol.[Routing No_]
,[Line No_]
,pol.[Quantity]
,[Remaining Quantity]
,pol.[Due Date]
,0
,pol.[Starting Date]
,pol.[Starting Time]
,pol.[Ending Date]
,pol.[Ending Time]
,''
,[Item No_]
,i.Description
,i.[Search Description]
,i.[Base Unit of Measure]
,''
,i.[Item Category Code]
,pol.[Description]
,pol.[Description 2]
,''
,pol.[Location Code] as Lagerort
,pol.[Variant Code] as Variantencode
FROM [%db].[dbo].[%man$Prod_ Order Line] pol
LEFT JOIN dbo.[%man$Production Order] po ON ((pol.Status=po.Status) and (pol.[Prod_ Order No_]=po.No_))
LEFT JOIN dbo.[%man$Item] i on pol.[Item No_]=i.[No_]
WHERE (pol.Status<=3))sql"},
    {"AG", R"sql(SELECT porl.Status
,porl.[Prod_ Order No_]
,porl.[Routing Reference No_]
,porl.[Routing No_]
,porl.[Operation No_]
,[Next Operation No_]
,[Previous Operation No_]
,porl.[Type] as ResType
,porl.[No_] as ResNo
,porl.[Description]
,porl.[Setup Time]
,porl.[Run Time]
,[Wait Time]
,[Move Time]
,[Lot Size]
,cum1.Type as SetupType
,cum2.Type as RunType
,cum3.Type as WaitType
,cum4.Type as MoveType
,[Send-Ahead Quantity]
,[Sequence No_ (Forward)]
,[Sequence No_ (Backward)]
,[Sequence No_ (Actual)]
,porl.[Starting Date]
,porl.[Starting Time]
,porl.[Ending Date]
,porl.[Ending Time]
,''
,0
,'4'
,cle.[Done Time]
,cle.[SetupDone Time]
,pol.[Line No_]
,rh.[Search Description]
,cle.[Done Quantity]
,purch.CountPurchase
,porl.[Original Setup Time]
,porl.[Routing Link Code]
,''
FROM [%db].[dbo].[%man$Prod_ Order Routing Line] porl
LEFT JOIN (SELECT [Prod_ Order No_],[Routing Reference No_],[Routing No_],[Operation No_],
sum([Run Time]) as [Done Time],
sum(cl.[Setup Time]) as [SetupDone Time],
sum([Output Quantity]) as [Done Quantity]
FROM [%db].[dbo].[%man$Capacity Ledger Entry] cl
LEFT JOIN [%db].[dbo].[%man$Work Center] wc ON (wc.[No_]=[Work Center No_])
WHERE ([Work Center Type]<>1)
GROUP BY [Prod_ Order No_],[Routing Reference No_],[Routing No_],[Operation No_]) as cle
on ((porl.[Prod_ Order No_]=cle.[Prod_ Order No_])
and (porl.[Routing Reference No_]=cle.[Routing Reference No_])
and (porl.[Routing No_]=cle.[Routing No_])
and (porl.[Operation No_]=cle.[Operation No_]))
LEFT JOIN [%db].[dbo].[%man$Prod_ Order Line] pol
ON (porl.Status=pol.Status)
and (porl.[Prod_ Order No_]=pol.[Prod_ Order No_])
and (porl.[Routing Reference No_]=pol.[Routing Reference No_])
and (porl.[Routing No_]=pol.[Routing No_])
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum1
ON porl.[Setup Time Unit of Meas_ Code]=cum1.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum2
ON porl.[Run Time Unit of Meas_ Code]=cum2.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum3
ON porl.[Wait Time Unit of Meas_ Code]=cum3.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum4
ON porl.[Move Time Unit of Meas_ Code]=cum4.Code
LEFT JOIN [%db].[dbo].[%man$Routing Header] rh
ON porl.[Routing No_]=rh.[No_]
LEFT JOIN (SELECT [Prod_ Order No_]
,[Operation No_]
,[Prod_ Order Line No_]
,count(*) as CountPurchase
FROM [%db].[dbo].[%man$Purchase Line]
WHERE ([Document Type]=1) and ([Type]=2)
Group by [Prod_ Order No_],[Operation No_],[Prod_ Order Line No_]) purch
ON (porl.[Prod_ Order No_]=purch.[Prod_ Order No_])
and (porl.[Operation No_]=purch.[Operation No_])
and (pol.[Line No_]=purch.[Prod_ Order Line No_])
WHERE (porl.Status<=3) and (porl.[Routing Status]<>3))sql"},
    {"Customer", R"sql(SELECT [No_]
,[Name]
,[Search Name]
,[Priority]
FROM [%db].[dbo].[%man$Customer])sql"},
    {"Department", R"sql(SELECT [Code]
,[Name]
FROM [%db].[dbo].[%man$Work Center Group])sql"},
    {"ResourcesWorkCenter", R"sql(SELECT [No_]
,[Name]
,[Search Name]
,[Work Center Group Code]
,[Queue Time]
,[Queue Time Unit of Meas_ Code]
,[Capacity]
,[Efficiency]
,[Simulation Type]
,[Shop Calendar Code]
,[Consolidated Calendar]
,'0'
,2
,-1
FROM [%db].[dbo].[%man$Work Center])sql"},
    {"ResourcesMachineCenter", R"sql(SELECT mc.[No_]
,mc.[Name]
,mc.[Search Name]
,[Work Center No_]
,mc.[Queue Time]
,mc.[Queue Time Unit of Meas_ Code]
,mc.[Capacity]
,mc.[Efficiency]
,[Shop Calendar Code]
,wc.[Work Center Group Code]
,'0'
FROM [%db].[dbo].[%man$Machine Center] mc
LEFT JOIN [%db].[dbo].[%man$Work Center] wc
ON mc.[Work Center No_]=wc.[No_])sql"},
    {"Calendar", R"sql(SELECT [Shop Calendar Code]
,[Day]
,[Starting Time]
,[Ending Time]
,Description
FROM [%db].[dbo].[%man$Shop Calendar Working Days] scwd
LEFT JOIN [%db].[dbo].[%man$Work Shift] ws
ON scwd.[Work Shift Code]=ws.Code
ORDER BY [Shop Calendar Code])sql"},
    {"Holiday", R"sql(SELECT [Shop Calendar Code]
,[Date]
,[Starting Time]
,[Ending Time]
,[Description]
FROM [%db].[dbo].[%man$Shop Calendar Holiday])sql"},
    {"OrderDependency", R"sql(SELECT re1.[Entry No_]
,re1.[Positive]
,re1.[Source Type]
,re1.[Source Subtype]
,re1.[Source ID]
,re1.[Source Batch Name]
,re1.[Source Prod_ Order Line]
,re1.[Source Ref_ No_]
,re2.[Positive]
,re2.[Source Type]
,re2.[Source Subtype]
,re2.[Source ID]
,re2.[Source Batch Name]
,re2.[Source Prod_ Order Line]
,re2.[Source Ref_ No_]
,re4.[Positive]
,re4.[Source Type]
,re4.[Source Subtype]
,re4.[Source ID]
,re4.[Source Batch Name]
,re4.[Source Prod_ Order Line]
,re4.[Source Ref_ No_]
,[Routing Link Code]
,re1.[Item No_]
,re1.Quantity
,re2.Quantity
,re4.Quantity
,re1.[Shipment Date]
FROM [%db].[dbo].[%man$Reservation Entry] re1
LEFT JOIN [%db].[dbo].[%man$Reservation Entry] re2
ON re1.[Entry No_]=re2.[Entry No_]
LEFT JOIN (SELECT *
FROM [%db].[dbo].[%man$Reservation Entry]
WHERE ([Source Type]=5130116) and (Positive=0) and ([Source Subtype]=0)) as re3
ON (re2.[Source Type]=re3.[Source Type])
and (re2.[Source ID]=re3.[Source ID])
and (re2.[Source Ref_ No_]=re3.[Source Ref_ No_])
LEFT JOIN (SELECT *
FROM [%db].[dbo].[%man$Reservation Entry]
WHERE Positive=1) as re4
ON re3.[Entry No_]=re4.[Entry No_]
LEFT JOIN [%db].[dbo].[%man$Prod_ Order Component] poc
ON (re1.[Source Subtype]=poc.Status) AND (re1.[Source ID]=poc.[Prod_ Order No_])
AND (re1.[Source Prod_ Order Line]=poc.[Prod_ Order Line No_])
AND (re1.[Source Ref_ No_]=poc.[Line No_])
WHERE (re1.Positive=0) and (re2.Positive=1)  and (re1.[Source Type]<>5130116)
and (re1.[Source Type]<>99000829))sql"},
    {"SetupCode", R"sql(SELECT '','')sql"},
    {"SalesOrders", R"sql(SELECT sl.[Document Type]
,[Document No_]
,[Line No_]
,[Type]
,sl.[Sell-to Customer No_]
,sl.[No_]
,[Quantity]
,[Outstanding Quantity]
,sh.[Requested Delivery Date]
,sh.[Promised Delivery Date]
,[Planned Delivery Date]
FROM [%db].[dbo].[%man$Sales Line] sl
LEFT JOIN [%db].[dbo].[%man$Sales Header] sh
ON (sl.[Document Type]=sh.[Document Type]) and (sl.[Document No_]=sh.[No_])
WHERE (Type=2) and (sl.[Document Type]=1) and ([Outstanding Quantity]>0))sql"},
    {"PurchaseProposal", R"sql(SELECT [Worksheet Template Name]
,[Journal Batch Name]
,[Line No_]
,rq.[Type]
,rq.[No_]
,rq.[Description]
,[Quantity]
,[Order Date]
,[Due Date]
,rq.[Vendor No_]
,v.[Name]
,i.[Search Description]
,i.[Base Unit of Measure]
,i.[Lead Time Calculation]
FROM [%db].[dbo].[%man$Requisition Line] rq
LEFT JOIN [%db].[dbo].[%man$Vendor] v
ON rq.[Vendor No_]=v.[No_]
LEFT JOIN [%db].[dbo].[%man$Item] i
ON rq.[No_]=i.[No_]
WHERE (rq.[Replenishment System]=0) and (rq.[Type]=2))sql"},
    {"PurchaseOrder", R"sql(SELECT [Document Type]
,[Document No_]
,[Line No_]
,[Buy-from Vendor No_]
,pl.[No_]
,v.[Name]
,i.[Description]
,i.[Search Description]
,i.[Base Unit of Measure]
,[Expected Receipt Date]
,[Quantity]
,[Outstanding Quantity]
,[Requested Receipt Date]
,[Promised Receipt Date]
,pl.[Lead Time Calculation]
,[Order Date]
,3
,pl.[Prod_ Order No_]
,pl.[Routing Reference No_]
,pl.[Routing No_]
,pl.[Operation No_]
FROM [%db].[dbo].[%man$Purchase Line] pl
LEFT JOIN [%db].[dbo].[%man$Vendor] v
ON pl.[Buy-from Vendor No_]=v.[No_]
LEFT JOIN [%db].[dbo].[%man$Item] i
ON pl.[No_]=i.[No_]
WHERE (pl.Type=2) and (pl.[Document Type]=1) and (pl.[Outstanding Quantity]>0))sql"},
    {"MachState", R"sql(SELECT [Code]
,[Description]
,[RGB Color]
FROM [%db].[dbo].[%man$QW Mach State])sql"},
    {"MachStateChange", R"sql(SET DATEFORMAT ymd
SELECT [Entry No_]
,[Time Stamp]
,[Work Center No_]
,[Machine State Code]
FROM [%db].[dbo].[%man$QW Mach Status Changes]
WHERE [Entry No_]>%maxID
ORDER BY [Time Stamp])sql"},
    {"ToolUsage", R"sql(SELECT [Status]
,[Prod_ Order No_]
,[Routing Reference No_]
,[Routing No_]
,[Operation No_]
,[No_]
FROM [%db].[dbo].[%man$Prod_ Order Routing Tool])sql"},
    {"PrioNumbers", R"sql(SELECT [Table ID]
,[Document Status]
,[Document No_]
,[Document Line No_]
,[Weighting]
FROM [%db].[dbo].[%man$Planning Optimization Prod_]
WHERE ([Table ID]=5406) and (([Document Status]=2) or ([Document Status]=3)))sql"},
    {"Output", R"sql(SELECT [Item No_]
,[Item Category Code]
,[Product Group Code]
,[Bottleneck Machine No_]
,[Tool No_]
,[Tool Group]
,[Output]
,[Setup Time]
,[Run Time]
,cum1.Type as SetupType
,cum2.Type as OutputType
,[Is Standard]
FROM [%db].[dbo].[%man$Output] o
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum1
ON o.[Setup Time Unit of Meas_ Code]=cum1.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum2
ON o.[Output per Unit]=cum2.Code)sql"},
    {"ItemCategory", R"sql(SELECT '','')sql"},
    {"Item", R"sql(SELECT [No_]
,[Description]
,[Search Description]
,[Base Unit of Measure]
,[Item Category Code]
,[Safety Lead Time] as Puffer
FROM [%db].[dbo].[%man$Item]
WHERE [Replenishment System]=1)sql"},
    {"CalendarEntry", R"sql(SET DATEFORMAT ymd
SELECT [Capacity Type]
,[No_]
,[Date]
,[Starting Time]
,[Ending Time]
,[Efficiency]-[Absence Efficiency]
,[Capacity]-[Absence Capacity]
FROM [%db].[dbo].[%man$Calendar Entry]
WHERE ([Date]>='%days')
AND ([Capacity Type]=0)
ORDER BY [Capacity Type],[No_],[Date],[Starting Time])sql"},
    {"RoutingHeader", R"sql(SELECT [No_]
,[Description]
,[Status]
FROM [%db].[dbo].[%man$Routing Header])sql"},
    {"BOMheader", R"sql(SELECT [No_]
,[Description]
,[Status]
,[Unit of Measure Code]
FROM [%db].[dbo].[%man$Production BOM Header]
WHERE [Production BOM Type]=0)sql"},
    {"RecipeHeader", R"sql(SELECT [No_]
,[Description]
,[Status]
,[Unit of Measure Code]
FROM [%db].[dbo].[%man$Production BOM Header]
WHERE [Production BOM Type]=1)sql"},
    {"AltRes", R"sql(SELECT porl.[Status]
,porl.[Prod_ Order No_]
,porl.[Routing Reference No_]
,porl.[Routing No_]
,[Operation No_]
,'0' as AltResType
,o.[Bottleneck Machine No_] as AltRes
,'0' as AltToolType
,o.[Tool No_] as AltTool
,o.[Setup Time]
,o.[Run Time]
,cum1.Type as SetupType
,cum2.Type as OutputType
,0 as PrioDiff
FROM [%db].[dbo].[%man$Prod_ Order Routing Line] porl
left join [%db].[dbo].[%man$Work Center] wc on (wc.[No_]=porl.[No_])
LEFT JOIN [%db].[dbo].[%man$Prod_ Order Line] pol
ON (porl.Status=pol.Status)
and (porl.[Prod_ Order No_]=pol.[Prod_ Order No_])
and (porl.[Routing Reference No_]=pol.[Routing Reference No_])
and (porl.[Routing No_]=pol.[Routing No_])
LEFT JOIN [%db].[dbo].[%man$Item] i on pol.[Item No_]=i.[No_]
JOIN [%db].[dbo].[%man$Output] o
on (o.[Item Category Code]=i.[Item Category Code])
or (o.[Item No_]=i.[No_])
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum1
ON o.[Setup Time Unit of Meas_ Code]=cum1.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum2
ON o.[Output per Unit]=cum2.Code
WHERE (porl.Type=0) and ([Work Center Type]=2)
AND ((porl.Status=2) or (porl.Status=3)) and (porl.[Routing Status]<>3)
ORDER BY  porl.[Status],porl.[Prod_ Order No_],porl.[Routing Reference No_],porl.[Routing No_],[Operation No_])sql"},
    {"ByProducts", R"sql(SELECT pol.[Status]
,[Prod_ Order No_]
,10000 as Line
,[Item No_]
FROM [%db].[dbo].[%man$Prod_ Order Line] pol
WHERE ((pol.Status=2) or (pol.Status=3)) and ([Line No_]>10000))sql"},
    // Texts in single quotes: the connection switches QUOTED_IDENTIFIER on, under which a text in
    // double quotes names a column.
    {"OrderStatus", R"sql(SELECT 1, 'ja', 'ja', '255 0 0')sql"},
    {"SetupMatrix", R"sql(SELECT 'Formkombination'
,[von Form Combination]
,[auf Form Combination]
,[Rüstzeit]
FROM [%db].[dbo].[%man$Rüstmatrix-von-auf])sql"},
    {"Stock", R"sql(SELECT [Item No_]
,[Location Code]
,[Variant Code]
,sum([Quantity]) as SumQty
FROM [%db].[dbo].[%man$Item Ledger Entry]
GROUP BY [Item No_],[Location Code],[Variant Code])sql"},
    {"OrderComponents", R"sql(SELECT [Status]
,[Prod_ Order No_]
,[Prod_ Order Line No_]
,[Line No_]
,[Routing Link Code]
,[Item No_]
,[Location Code]
,[Variant Code]
,[Quantity]
FROM [%db].[dbo].[%man$Prod_ Order Component])sql"},
    {"FormCombinationResource", R"sql(SELECT [WZT-Einsatz]
,0
,[Einsatznr_]
FROM [%db].[dbo].[%man$Werkzeug_Einsatz Kombi Zeile])sql"},
    {"FormCombinationAlternative", R"sql(SELECT [Item No_]
,[Form Combination]
,[Primary Formkombination]
,[Haube gesperrt]
,[Haube-WZE-Kombi gesperrt]
,[Kern gesperrt]
,[Kern-WZE-Kombi gesperrt]
FROM [%db].[dbo].[%man$Form Combinations]
WHERE [Artikel-Formkombi gesperrt]=0)sql"},
    {"FormCombinationMachinePermission", R"sql(SELECT [Type]
,[Attached to No_]
,[No_]
FROM [%db].[dbo].[%man$Work Center Allocation]
ORDER BY Type,[Attached to No_])sql"},
    {"FormCombinationAlternativeMachine", R"sql(SELECT [Item No_]
,[Item Category Code]
,[Work Center No_]
,[Tool No_]
,[Setup Time]
,[Setup Time Unit of Measure]
,[Production Rate]
,[Prod_ Rate Unit of Measure]
,[Prod_ Rate per UOM]
,[Production Rate Time]
FROM [%db].[dbo].[%man$Work Center Production Rate])sql"},
    {"Job", R"sql(SELECT [Status]
,[No_]
,''
,''
,''
,1
,1
,[Ending Date]
,0
,[Starting Date]
,'00:00'
,[Ending Date]
,'00:00'
,[Sell-to Customer No_]
,'0'
,''
,''
,''
,[No_]
,''
,[Description]
,[Description 2]
,''
,[Search Description]
FROM [%db].[dbo].[%man$Job]
WHERE (Status<>3))sql"},
    {"JobStructureHead", R"sql(SELECT j.[Status]
,jsh.[No_]
,[Job No_]
,''
,''
,1
,1
,jsh.[Ending Date]
,0
,[Planned Starting Date]
,[Planned Starting Time]
,[Planned Ending Date]
,[Planned Ending Time]
,[Sell-to Customer No_]
,'0'
,''
,''
,''
,[Job No_]
,''
,jsh.[Description]
,''
,''
,jsh.Status as statusID
FROM [%db].[dbo].[%man$Job Structure Header] jsh
LEFT JOIN dbo.[%man$Job] j ON (jsh.[Job No_]=j.[No_])
WHERE (j.Status<>3))sql"},
    {"JobStructure", R"sql(SELECT [Entry No_]
,Level
,[Sort No_]
,[Job No_]
,[Job Structure No_]
,jsl.[Attached to Entry No_]
,jsl.Status
,subAttached.CountAttached
,Quantity
,[Job Replenishment System]
,jsl.[Type] as ResType
,jsl.[No_] as ResNo
,jsl.[Description]
,[Setup Time]
,[Run Time]
,[Wait Time]
,[Move Time]
,jsl.[Lot Size]
,cum1.Type as SetupType
,cum2.Type as RunType
,cum3.Type as WaitType
,cum4.Type as MoveType
,[Send-Ahead Quantity]
,0
,0
,0
,jsl.[Starting Date]
,'00:00'
,jsl.[Ending Date]
,'00:00'
,[Setup Code]
,[Queue Time]
,cum5.Type as QueueType
,0
,0
,[Sort No_] as Sort2
,''
,0
,0
,[Setup Time]
,[Routing Link Code]
,''
,[Operation No_]
,[Next Operation No_]
,iv.[Lead Time Calculation] as DurchlaufzeitHersteller
,su.[Lead Time Calculation] as DurchlaufzeitLager
,i.[Lead Time Calculation] as DurchlaufzeitArtikel
FROM [%db].[dbo].[%man$Job Structure Line] jsl
LEFT JOIN dbo.[%man$Job] j ON (jsl.[Job No_]=j.[No_])
LEFT JOIN (SELECT [Attached to Entry No_], count(*) as CountAttached
FROM [%man$Job Structure Line]
GROUP BY [Attached to Entry No_]) as subAttached
ON (jsl.[Entry No_]=subAttached.[Attached to Entry No_])
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum1
ON jsl.[Setup Time Unit of Meas_ Code]=cum1.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum2
ON jsl.[Run Time Unit of Meas_ Code]=cum2.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum3
ON jsl.[Wait Time Unit of Meas_ Code]=cum3.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum4
ON jsl.[Move Time Unit of Meas_ Code]=cum4.Code
LEFT JOIN [%db].[dbo].[%man$Capacity Unit of Measure] cum5
ON jsl.[Queue Time Unit of Meas_ Code]=cum5.Code
LEFT JOIN [%db].[dbo].[%man$Item Vendor] iv
ON (jsl.[Type]=1) and (jsl.[No_]=iv.[Item No_]) and (jsl.[Variant Code]=iv.[Variant Code]) and (jsl.[Vendor No_]=iv.[Vendor No_])
LEFT JOIN [%db].[dbo].[%man$Stockkeeping Unit] su
ON (jsl.Type=1) and (jsl.No_=su.[Item No_]) and (jsl.[Location Code]=su.[Location Code]) and (jsl.[Variant Code]=su.[Variant Code])
LEFT JOIN [%db].[dbo].[%man$Item] i
ON (jsl.Type=1) and (jsl.No_=i.No_)
WHERE (j.Status<>3)
ORDER BY [Job Structure No_],Level,[Sort No_])sql"},
    {"JobResourceGroup", R"sql(SELECT [No_]
,[Name]
FROM [%db].[dbo].[%man$Resource Group])sql"},
    {"JobResource", R"sql(SELECT [No_]
,[Name]
,[Search Name]
,[Resource Group No_]
,[Queue Time]
,[Queue Time Unit of Meas_ Code]
,1
,[Efficiency]
,[Shop Calendar Code]
,''
,[Setup Range]
,[Type]
,[Sequence Planning Table]
FROM [%db].[dbo].[%man$Resource])sql"},
    {"JobCalendarEntry", R"sql(SET DATEFORMAT ymd
SELECT 'R'
,[Resource No_]
,[Date]
,[Starting Time]
,[Ending Time]
,[Efficiency]
,[Capacity Factor]
FROM [%db].[dbo].[%man$Res_ Capacity Entry]
WHERE ([Date]>='%days')
ORDER BY [Resource No_],[Date],[Starting Time])sql"},
    {"JobStatus", R"sql(SELECT [Code]
,[Description]
,[Indicator Color]
FROM [%db].[dbo].[%man$Job Status])sql"},
    {"JobRelateFA", R"sql(SELECT [Status],
[Prod_ Order No_],
[Line No_],
[Job Structure Entry No_]
FROM [%db].[dbo].[%man$Prod_ Order Line]
WHERE [Job Structure Entry No_]<>0)sql"},
    {"JobRelateSalesSupply", R"sql(SELECT re1.[Entry No_]
,re1.[Positive]
,re1.[Source Type]
,re1.[Source Subtype]
,re1.[Source ID]
,re1.[Source Ref_ No_]
,re2.[Positive]
,re2.[Source Type]
,re2.[Source Subtype]
,re2.[Source ID]
,re2.[Source Ref_ No_]
,re2.[Job Structure Entry No_]
,re2.[Source Batch Name]
FROM [%db].[dbo].[%man$Reservation Entry] re1
LEFT JOIN [%db].[dbo].[%man$Reservation Entry] re2
ON re1.[Entry No_]=re2.[Entry No_]
WHERE (re1.Positive=0) and (re2.Positive=1)
and ((re1.[Source Type]=5130116) or (re1.[Source Type]=37))
and ((re2.[Source Type]=5130116) or (re2.[Source Type]=39) or (re2.[Source Type]=246)))sql"},
    {"JobRelation", R"sql(SELECT [Job Structure Entry No_]
,[Entry Type]
,[Source Type]
,[Source Subtype]
,[Source ID]
,[Source Batch Name]
,[Source Prod_ Order Line]
,[Source Ref_ No_]
,[Source Operation No_]
FROM [%db].[dbo].[%man$Job Relation]
WHERE ([Relevant for Quantity]>0)
AND (([Source Type]=37) or ([Source Type]=39) or ([Source Type]=5406))
ORDER BY [Source Type] DESC)sql"},
    {"JobFAFA", R"sql(SELECT re1.[Job Structure Entry No_]
,re1.[Source Type]
,re1.[Source Subtype]
,re1.[Source ID]
,re1.[Source Prod_ Order Line]
,re1.[Source Ref_ No_]
,re2.[Source Type]
,re2.[Source Subtype]
,re2.[Source ID]
,re2.[Source Prod_ Order Line]
FROM [%db].[dbo].[%man$Job Relation] re1
LEFT JOIN [%db].[dbo].[%man$Job Relation] re2
ON re1.[Job Structure Entry No_]=re2.[Job Structure Entry No_]
WHERE (re1.[Source Type]=5407) and (re2.[Source Type]=5406))sql"},
};

} // namespace

// Returns the statements as stored, placeholders included, so they can't be run before these are
// replaced. Column order is part of each statement's contract. In "Order" the constant 0 is the
// ninth column; without it the starting date would slide from tenth to ninth place and each later
// column with it. Names can't stand in for positions: "OrderDependency" selects [Positive] from
// re1, re2 and re4, which gives three columns of the same name. Statements that compare with a
// date text set DATEFORMAT ymd first, because SQL Server otherwise reads such a text by the
// session's language.
std::span<const TNavisionStatementDefault> NavisionStatementDefaults() {
    // The span takes its length from the array, so a new entry is included without a count to
    // maintain. It only refers to the entries and copies none; the array has static storage, so
    // the view stays valid for the whole run and callers may keep it. Unlike the import query
    // table, nothing here checks the keys or their order, so an entry should be found by its key
    // and not by its position, and a new key must differ from the existing ones.
    return builtInNavisionStatements;
}
