<?xml version="1.0" encoding="UTF-8"?>
<MessungenListe>
  <PkIdents Anzahl="0"/>
</MessungenListe>
