<?xml version="1.0" encoding="UTF-8"?>
<!--
  The tileset of Kestrava's maps for the Tiled editor (map/tiles.tsx beside map/tiles.png).
  The game reads only the numbers of a map's two layers; this file tells a level designer what
  they mean. The first layer (Ground) is pictures only: tile t shows picture t. In the second layer
  (Objects) the tiles below are the special codes: each carries the custom properties
    role  wall, start, spawn, pickup, hangar or object
    name  what it is
    note  what the game does with it
  and every other tile in the Objects layer does nothing. A map uses this tileset with
  firstgid="1", so that a cell's number is the tile's ID + 1 (Tiled shows the ID). See
  docs/making-maps.md.
-->
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="156" columns="13">
 <image source="tiles.png" width="442" height="408"/>
 <tile id="0">
  <properties>
   <property name="role" value="wall"/>
   <property name="name" value="invisible wall"/>
   <property name="note" value="Blocks walking and shots and draws nothing: the ground tile under it shows the wall. Also the map's edge."/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="role" value="wall"/>
   <property name="name" value="hazard wall"/>
   <property name="note" value="Blocks walking and shots; drawn near the player as a hazard-striped wall block (like ground tile 15)."/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="role" value="wall"/>
   <property name="name" value="wall"/>
   <property name="note" value="Blocks walking and shots; drawn near the player as a plain wall block (like ground tile 14)."/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="role" value="spawn"/>
   <property name="name" value="alien spawn point"/>
   <property name="note" value="Aliens appear here at every mission start: 1 on Easy, 3 on Medium, 5 on Hard."/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="role" value="pickup"/>
   <property name="name" value="energy pickup"/>
   <property name="note" value="Gives 50 energy when the player walks over it and the energy fits under its maximum."/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="role" value="pickup"/>
   <property name="name" value="hit-point pickup"/>
   <property name="note" value="Gives 30 hit points when the player walks over it and they fit under the maximum."/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="role" value="object"/>
   <property name="name" value="machine bank"/>
   <property name="note" value="A machine two tiles wide, drawn from the tile to the right of this one; does not block."/>
  </properties>
 </tile>
 <tile id="85">
  <properties>
   <property name="role" value="start"/>
   <property name="name" value="player start"/>
   <property name="note" value="Where the player begins. Place exactly one; with several, the last one in column order wins."/>
  </properties>
 </tile>
 <tile id="89">
  <properties>
   <property name="role" value="hangar"/>
   <property name="name" value="hangar"/>
   <property name="note" value="The target of mission 2: it is won when the player comes near this tile. Not drawn itself: paint the landing pad in the Ground layer."/>
  </properties>
 </tile>
 <tile id="109">
  <properties>
   <property name="role" value="object"/>
   <property name="name" value="crate"/>
   <property name="note" value="A crate drawn on the floor; does not block."/>
  </properties>
 </tile>
</tileset>
